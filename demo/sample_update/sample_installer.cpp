// The demo's sample update: what the client's update launcher starts in an installer's place, with
// the installer's switches (/P /R /UPDATE /D=<the client's folder>). It waits until the client that
// started it has quit, adds one line saying what it was asked to install to a log in the client's home
// (the demo's throwaway folder), and, when /R asks for the restart, becomes the client of that folder.
// It installs nothing.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::string_view restart_switch = "/R";
constexpr std::string_view folder_switch = "/D=";
constexpr char const* log_name = "kavrion-sample-update.log";
constexpr auto quit_limit = std::chrono::seconds(60);
constexpr auto poll_interval = std::chrono::milliseconds(50);

struct Switches {
    bool restart = false;
    std::string folder;
    std::string all;
};

Switches read_switches(int argc, char** argv)
{
    Switches switches;
    for (int i = 1; i < argc; ++i) {
        std::string_view const value = argv[i];
        switches.restart = switches.restart || value == restart_switch;
        if (value.starts_with(folder_switch))
            switches.folder = value.substr(folder_switch.size());
        switches.all += (switches.all.empty() ? "" : " ") + std::string(value);
    }
    return switches;
}

// The client quits once it has started its installer: this process then has another parent.
void wait_for_the_client_to_quit()
{
    auto const client = ::getppid();
    auto const end = std::chrono::steady_clock::now() + quit_limit;
    while (::getppid() == client && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(poll_interval);
}

std::string file_text(std::string const& path)
{
    std::string text;
    int const file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return text;
    struct stat status { };
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        char block[4096];
        for (ssize_t got; (got = ::read(file, block, sizeof block)) > 0;)
            text.append(block, static_cast<std::size_t>(got));
    }
    ::close(file);
    return text;
}

// The log with the line added, through a temporary of this process's own.
bool add_line(std::string const& path, std::string const& line)
{
    std::string const text = file_text(path) + line + "\n";
    std::string const partial = path + "." + std::to_string(::getpid()) + ".partial";
    int const file = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        auto const sent = ::write(file, text.data() + done, text.size() - done);
        written = sent > 0 || (sent < 0 && errno == EINTR);
        done += sent > 0 ? static_cast<std::size_t>(sent) : 0;
    }
    written = written && ::fsync(file) == 0;
    written = ::close(file) == 0 && written;
    if (written && std::rename(partial.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(partial.c_str());
    return false;
}

}

int main(int argc, char** argv)
{
    auto const switches = read_switches(argc, argv);
    char const* home = std::getenv("HOME");
    if (switches.folder.empty() || !home || *home != '/')
        return 2;
    wait_for_the_client_to_quit();
    std::string const line = "sample update " KAVRION_SAMPLE_VERSION " installed into " + switches.folder + " ("
        + switches.all + ")" + (switches.restart ? "; starting the client again" : "");
    if (!add_line(std::string(home) + "/" + log_name, line))
        return 1;
    if (!switches.restart)
        return 0;
    std::string const client = switches.folder + "/" KAVRION_CLIENT_NAME;
    char* const arguments[] = { const_cast<char*>(client.c_str()), nullptr };
    ::execve(client.c_str(), arguments, environ);
    return 1;
}
