// contentcheck ASSETS_DIR: lists every problem of the shipped content; exit status 1 if any.

#include <iostream>

#include "tools/contentcheck/ContentChecker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: contentcheck ASSETS_DIR\n";
        return 2;
    }
    const auto problems = contentcheck::ContentChecker(argv[1]).Run();
    for (const auto& problem : problems) std::cerr << "contentcheck: " << problem << "\n";
    if (problems.empty()) std::cout << "contentcheck: all content is whole\n";
    return problems.empty() ? 0 : 1;
}
