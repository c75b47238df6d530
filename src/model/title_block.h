// The texts of a report's title block: the project, the section and its
// station, who made the calculation and who checked it, and the date. An
// answers file gives them as NAME=VALUE lines after the dialogue, as it
// gives the inputs of the criteria profiles; overrides give them too. Each
// is UTF-8 text, empty when not given.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gw {

struct TitleBlock {
  std::string project;       // 工事名
  std::string section_name;  // 断面名
  std::string station;       // 測点
  std::string author;        // 作成者
  std::string checker;       // 照査者
  std::string date;          // 日付, as written
};

struct TitleField {
  std::string_view name;      // "section_name": in answers files and overrides
  std::string_view japanese;  // "断面名"
  std::string TitleBlock::*field;
};

inline const std::array<TitleField, 6> kTitleFields{{
    {"project", "工事名", &TitleBlock::project},
    {"section_name", "断面名", &TitleBlock::section_name},
    {"station", "測点", &TitleBlock::station},
    {"author", "作成者", &TitleBlock::author},
    {"checker", "照査者", &TitleBlock::checker},
    {"date", "日付", &TitleBlock::date},
}};

inline constexpr std::string_view kTitleFieldNames = "project, section_name, station, author, checker, date";

// The field of that name, or null.
inline const TitleField* titleField(std::string_view name) {
  for (const TitleField& f : kTitleFields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace gw
