#include "driver/run_calculation.h"

int main() { return gw::runCalculation(); }
