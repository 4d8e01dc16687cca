// Prints, as one JSON object, the locale script for each locale given, for the page test that runs
// them in jsdom.
#include "language/locale_sync_script.h"

#include <iostream>
#include <nlohmann/json.hpp>

int main(int argc, char** argv)
{
    nlohmann::json scripts = nlohmann::json::object();
    for (int i = 1; i < argc; ++i)
        scripts[argv[i]] = kavrion::language::build_locale_sync_script(argv[i]);
    std::cout << scripts.dump();
    return 0;
}
