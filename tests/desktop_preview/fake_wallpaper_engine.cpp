// Stands in for Wallpaper Engine in the probe's tests, copied by the test as "wallpaper64.exe".
// Started without arguments it idles until it is ended, its process id in "engine.pid" beside it.
// Started with "-control getWallpaper" it does what the word in "mode" beside it says:
//   answer       writes the bytes of "answer" to its standard output and exits with 0
//   silent       never writes and never exits
//   exit3        exits with 3
//   flood        writes 20,480 bytes and exits with 0
//   quit-engine  ends the idling instance, then waits
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path const beside = std::filesystem::read_symlink("/proc/self/exe").parent_path();

std::string file_text(char const* name)
{
    std::ifstream file(beside / name, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

[[noreturn]] void wait_forever()
{
    for (;;)
        ::pause();
}

}

int main(int argc, char** argv)
{
    if (argc == 1) {
        std::ofstream(beside / "engine.pid") << ::getpid();
        wait_forever();
    }
    if (argc != 3 || std::string(argv[1]) != "-control" || std::string(argv[2]) != "getWallpaper")
        return 2;
    std::string mode = file_text("mode");
    if (mode == "answer") {
        std::string const answer = file_text("answer");
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        return 0;
    }
    if (mode == "exit3")
        return 3;
    if (mode == "flood") {
        std::string const bytes(20'480, 'x');
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return 0;
    }
    if (mode == "quit-engine")
        ::kill(std::stoi(file_text("engine.pid")), SIGTERM);
    wait_forever();
}
