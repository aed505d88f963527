// Estimates the server's clock from questions and answers. The answer that came back fastest was
// delayed least unevenly, so the best of the last few is trusted.
#pragma once

#include <algorithm>
#include <deque>

class SharedClock {
public:
    double At(double localTime) const { return localTime + _offset; }

    // Good to within the round trip, until the first answer comes.
    void Guess(double localTime, double serverTime) { _offset = serverTime - localTime; }

    // Whether to ask now; often at first, then now and then.
    bool TakeTurnToAsk(double localTime) {
        if (localTime < _nextQuestion)
            return false;
        _nextQuestion = localTime + (_samples.size() < SAMPLES / 2 ? 0.25 : 2.0);
        return true;
    }

    void AddAnswer(double asked, double serverTime, double answered) {
        _samples.push_back({answered - asked, serverTime - (asked + answered) / 2});
        if (_samples.size() > SAMPLES)
            _samples.pop_front();
        _offset = std::min_element(_samples.begin(), _samples.end(), [](auto a, auto b) {
                      return a.roundTrip < b.roundTrip;
                  })->offset;
    }

private:
    static constexpr size_t SAMPLES = 12;

    struct Sample {
        double roundTrip;
        double offset;
    };

    std::deque<Sample> _samples;
    double _offset = 0;
    double _nextQuestion = 0;
};
