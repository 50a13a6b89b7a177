// contentcheck ASSETS_DIR: lists every problem of the shipped content; exit status 1 if any.

#include <exception>
#include <iostream>

#include "tools/contentcheck/ContentChecker.h"

static int Run(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: contentcheck ASSETS_DIR\n";
        return 2;
    }
    const auto problems = contentcheck::ContentChecker(argv[1]).Run();
    for (const auto& problem : problems) std::cerr << "contentcheck: " << problem << "\n";
    if (problems.empty()) std::cout << "contentcheck: all content is whole\n";
    return problems.empty() ? 0 : 1;
}

// A tool run never ends in an uncaught exception: a file system failure is reported.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "contentcheck: " << e.what() << "\n";
        return 1;
    }
}
