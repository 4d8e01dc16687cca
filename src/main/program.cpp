#include "main/client_main.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    int const code = kavrion::client_main(arguments);
    std::fflush(nullptr);
    // Worker threads may still be inside their tasks; nothing is torn down under them.
    std::_Exit(code);
}
