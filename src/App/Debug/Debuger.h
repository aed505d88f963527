// The performance overlay.
#pragma once

#include "Engine/Scene/Service.h"
#include "Engine/Ui/Label.h"

#include <deque>

// Keeps the overlay for the whole run.
class DebugSingletone : public PersistentService<DebugSingletone> {};

// Writes its label anew every second.
class Debuger : public Component {
public:
    enum DebugMode { Off, FpsOnly, Details, MoreDetails };

    static inline int debugMode = Off;

    // An overlay serves either MoreDetails alone, or all the other levels.
    Debuger(Ui::Label& text, bool devOnly) : _text(text), _devOnly(devOnly) {}

private:
    // The last few frames' values of one time.
    class Recorder {
    public:
        void Add(double seconds);
        double AverageMs() const;
        double MaxMs() const;

    private:
        std::deque<double> _milliseconds;
    };

    void OnFrame() override;
    void Record();
    std::string Describe() const;

    Ref<Ui::Label> _text;
    bool _devOnly;
    int _count = 0;
    float _time = 0;
    Recorder _mainThreadTotalRec, _mainThreadRec, _presentRec, _renderThreadRec, _gpuRec;
};
