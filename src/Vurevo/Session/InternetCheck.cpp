/*
 * Sends one probe after another and turns their outcomes into a single flag. A waiting probe is
 * looked at once a second; an answer within about four seconds sets the flag, while a missing
 * network or over seven seconds without a success clears it. The loop has no end, so the flag must
 * outlive the routine.
 */
#include "Vurevo/Session/InternetCheck.h"

#include "Engine/Scene/Time.h"
#include "Net/Transport/Probe.h"
#include "Platform/Settings.h"

namespace {
constexpr double PERIOD = 1;
constexpr double SLOWEST_ANSWER = 4 - 1e-3; // four waits never count as less, however they round
constexpr double LONGEST_SILENCE = 7;
} // namespace

SentProbe ProbeTheHost() {
    const Settings& settings = Settings::Current();
    const Net::Probe probe(Address::Parse(settings.probeHost).value_or(settings.server));
    return [probe] {
        return probe.IsAnswered()     ? ProbeState::Answered
               : probe.HasNoNetwork() ? ProbeState::NoNetwork
                                      : ProbeState::Waiting;
    };
}

Routine CheckInternet(std::reference_wrapper<bool> access, std::function<SentProbe()> send) {
    for (double lastSuccess = 0;;) {
        const SentProbe probe = send();
        const double sent = Time::RealNow();
        // Even after a long silence a probe gets its time, or access could never come back.
        while (probe() == ProbeState::Waiting) {
            if (Time::RealNow() - lastSuccess > LONGEST_SILENCE) {
                access.get() = false;
                // With the last success at 0 and a probe sent at 5.5, the flag falls at about 7.5
                // and the probe is dropped at about 9.5.
                if (Time::RealNow() - sent >= SLOWEST_ANSWER)
                    break;
            }
            co_await Wait::RealSeconds(PERIOD);
        }
        // An answer that took too long matches neither branch and leaves the flag as it was.
        if (probe() == ProbeState::NoNetwork) {
            access.get() = false;
        } else if (probe() == ProbeState::Answered && Time::RealNow() - sent < SLOWEST_ANSWER) {
            access.get() = true;
            lastSuccess = Time::RealNow();
        }
        co_await Wait::RealSeconds(PERIOD);
    }
}
