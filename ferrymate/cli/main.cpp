// ferry: the Pocketforge cartridge from the command line.

#include "ferrymate/cli/ferry_main.h"

int main(int argc, char** argv) {
    return pf::ferry::RunFerry(std::vector<std::string>(argv + 1, argv + argc));
}
