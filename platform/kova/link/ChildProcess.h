/*
 * Runs a program by fork and exec, polls for its end and stops it by signal. A positive pid_ marks
 * a child not yet reaped; Wait clears it on reaping, after which Stop and the destructor do
 * nothing and Wait repeats the stored exit code.
 */
#pragma once
// Test helper (native only): the stand-in Korvane as a child process, ended
// when the test ends whatever happened to it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    // True means only that the fork worked. A program that cannot be executed shows up later as
    // exit code 127 from Wait.
    bool Start(const std::string& program, const std::vector<std::string>& args) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            execv(program.c_str(), argv.data());
            // Unlike exit, _exit leaves the parent's copied stdio buffers and exit handlers alone.
            _exit(127);
        }
        return pid_ > 0;
    }

    // The exit code once the process has ended within the time, else -1.
    int Wait(std::chrono::milliseconds timeout) {
        if (pid_ <= 0) return exitCode_;
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = 0;
                // A child ended by SIGTERM, signal 15, gives 143.
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return exitCode_;
            }
            if (std::chrono::steady_clock::now() >= end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        if (Wait(std::chrono::milliseconds(2000)) < 0) {
            kill(pid_, SIGKILL);
            // Waiting again after SIGKILL reaps the child, so no zombie is left.
            Wait(std::chrono::milliseconds(2000));
        }
    }

private:
    pid_t pid_ = 0;
    int exitCode_ = -1;
};
