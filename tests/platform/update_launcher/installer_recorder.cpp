// Stands in for an update installer: writes its working folder, whether it leads a session of its
// own, and its arguments, one a line, to the file that KAVRION_INSTALLER_RECORD names. The lines go
// through a temporary sibling, so a reader sees all of them or none.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    char const* record = std::getenv("KAVRION_INSTALLER_RECORD");
    if (!record)
        return 1;
    std::string const partial = std::string(record) + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << std::filesystem::current_path().string() << '\n';
        out << (::getsid(0) == ::getpid() ? "own session" : "shared session") << '\n';
        for (int i = 0; i < argc; ++i)
            out << argv[i] << '\n';
    }
    return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
