// One address's attack on a server: a step run over and over on a thread of its own.
#pragma once

#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

class Attacker {
public:
    explicit Attacker(std::function<void()> step)
        : _thread([this, step = std::move(step)] {
              while (!_stop)
                  step();
          }) {}
    ~Attacker() { Stop(); }

    void Stop() {
        _stop = true;
        if (_thread.joinable())
            _thread.join();
    }

    // What a process holds in memory.
    static double MegabytesOf(int process) {
        std::ifstream status(fmt::format("/proc/{}/status", process));
        for (std::string field; status >> field;)
            if (field == "VmRSS:" && status >> field)
                return std::stod(field) / 1024;
        throw std::runtime_error("No such process");
    }

    // Seconds of processor time that a process has used.
    static double ProcessorSecondsOf(int process) {
        std::ifstream stat(fmt::format("/proc/{}/stat", process));
        std::string field;
        for (int i = 0; i < 13 && stat >> field; ++i) {
        }
        double user = 0, system = 0;
        stat >> user >> system;
        return (user + system) / double(sysconf(_SC_CLK_TCK));
    }

private:
    std::atomic<bool> _stop = false;
    std::thread _thread;
};
