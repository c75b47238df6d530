#include "gravity_wall.h"

int main() { return gw::runCalculation(); }
