// layercheck <root>: every include below root against the allowed directions between folders.
// Prints each wrong one as file:line and exits 1 when there is any.

#include <cstdio>

#include "tools/layercheck/IncludeScan.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layercheck <source root>\n");
        return 2;
    }
    const auto wrong = layercheck::ScanTree(argv[1]);
    for (const auto& include : wrong) std::fprintf(stderr, "%s\n", layercheck::Describe(include).c_str());
    if (!wrong.empty()) std::fprintf(stderr, "%zu includes go against the folder rules\n", wrong.size());
    return wrong.empty() ? 0 : 1;
}
