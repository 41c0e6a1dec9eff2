// The game binary on a pipe, as another program drives it with `--script -`: one command
// written at a time and its answer read before the next is sent.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zembra {

class GameOnAPipe {
public:
    // The game with these arguments after its name (the runner on standard input among them).
    explicit GameOnAPipe(std::vector<std::string> args) {
        std::vector<char*> argv{const_cast<char*>(ZEMBRA_EXE)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int in[2], out[2], err[2];
        // Close-on-exec, so a second game started later does not hold this one's pipes open.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
            ::execv(ZEMBRA_EXE, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
        errors_ = err[0];
    }
    ~GameOnAPipe() {
        if (toGame_ >= 0) ::close(toGame_);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {fromGame_, errors_}) if (fd >= 0) ::close(fd);
    }
    bool started() const { return pid_ > 0; }

    void send(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(toGame_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Everything up to and including the next answer line ("ok" or "failed N"); "" when none
    // comes within a minute. That is only a guard against a hung game: a sanitised build starting
    // on a loaded machine has been seen to take over ten seconds to answer its first wait.
    std::string answer() {
        for (std::size_t from = 0;;) {
            for (std::size_t eol; (eol = pending_.find('\n', from)) != std::string::npos; from = eol + 1) {
                const std::string line = pending_.substr(from, eol - from);
                if (line == "ok" || line.rfind("failed ", 0) == 0) {
                    std::string got = pending_.substr(0, eol + 1);
                    pending_.erase(0, eol + 1);
                    return got;
                }
            }
            pollfd p{fromGame_, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) return "";
            char buf[4096];
            const ssize_t n = ::read(fromGame_, buf, sizeof buf);
            if (n <= 0) return "";
            pending_.append(buf, static_cast<std::size_t>(n));
        }
    }
    // Closes the game's input and gives its exit code and what it wrote to stderr.
    int finish(std::string& errText) {
        ::close(toGame_);
        toGame_ = -1;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(errors_, buf, sizeof buf)) > 0) errText.append(buf, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1, errors_ = -1;
    bool waited_ = false;
    std::string pending_;   // read from the game, not yet returned
};

}  // namespace zembra
