#include "html/html_report.h"

#include "drawing/svg_writer.h"

namespace gw::html {

std::string htmlReport(const Calculation&, std::span<const Warning>, const drawing::Figures& figures,
                       const ReportSource&) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>t</title></head><body>\n";
  for (const auto& f : drawing::figureFiles(figures)) page += drawing::svgElement(*f.drawing);
  return page + "</body></html>\n";
}

}  // namespace gw::html
