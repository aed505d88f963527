/*
 * Measures frame times and writes them to a label about once a second, in as much detail as
 * debugMode asks for. Each frame that the overlay serves goes through Record into recorders that
 * hold the last 15 values. Once a second has gathered, Describe turns them into text, and the
 * frame count and time start over.
 */
#include "App/Debug/Debuger.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Time.h"
#include "Platform/Memory.h"

#include <numeric>

namespace {
constexpr size_t SAMPLES = 15;
}

void Debuger::Recorder::Add(double seconds) {
    _milliseconds.push_back(seconds * 1000);
    if (_milliseconds.size() > SAMPLES)
        _milliseconds.pop_front();
}

double Debuger::Recorder::AverageMs() const {
    // The 0.0 keeps the sum in double; an integer 0 would cut off the fractions.
    const double sum = std::accumulate(_milliseconds.begin(), _milliseconds.end(), 0.0);
    return _milliseconds.empty() ? 0 : sum / double(_milliseconds.size());
}

double Debuger::Recorder::MaxMs() const {
    return _milliseconds.empty() ? 0
                                 : *std::max_element(_milliseconds.begin(), _milliseconds.end());
}

void Debuger::OnFrame() {
    // The GPU is timed only for the level that prints its time.
    Renderer::measureGpuTime = debugMode == MoreDetails;
    // An overlay that does not serve the current level blanks its label, and its recorders and
    // count stand still meanwhile.
    if (_devOnly != (debugMode == MoreDetails))
        return _text->SetText("");
    Record();
    // Checked before this frame is counted, so the number printed covers the frames since the last
    // reset.
    if (_time >= 1) {
        // Each line ends in a break, and the last would show as an empty line.
        std::string text = Describe();
        if (text.ends_with('\n'))
            text.pop_back();
        _text->SetText(std::move(text));
        _count = 0;
        _time = 0;
    }
    ++_count;
    _time += Time::RealDelta();
}

void Debuger::Record() {
    const FrameCounters& frame = Renderer::Counters();
    _mainThreadTotalRec.Add(Time::RealDelta());
    // The wait for presenting has its own line, so it is taken out here, and the result is kept
    // from going below 0.
    _mainThreadRec.Add(std::max(frame.mainThreadSeconds - frame.presentSeconds, 0.0));
    _presentRec.Add(frame.presentSeconds);
    _renderThreadRec.Add(frame.submitSeconds);
    _gpuRec.Add(frame.gpuSeconds);
}

std::string Debuger::Describe() const {
    if (debugMode == FpsOnly)
        return fmt::format("Fps: {}\n", _count);
    if (debugMode != Details && debugMode != MoreDetails)
        return "";
    // Shifting by 20 bits turns bytes into whole MB: 209715200 gives 200.
    const std::string details =
        fmt::format("Fps: {}\nRAM: {} MB\n{}: {:.2f} ms\nMax Lag: {:.3f} ms\n", _count,
                    Memory::UsedBytes() >> 20, debugMode == Details ? "Frame Time" : "CPU Total",
                    _mainThreadTotalRec.AverageMs(), _mainThreadTotalRec.MaxMs());
    if (debugMode == Details)
        return details;
    const FrameCounters& frame = Renderer::Counters();
    return details + fmt::format("Main Thread: {:.3f} ms\nMain Thread Present Wait: {:.3f} ms\n"
                                 "Render Thread: {:.3f} ms\nGPU Time: {:.3f} ms\n"
                                 "Draw Calls: {}\nSetPass Calls: {}\nTriangles Count: {}\n",
                                 _mainThreadRec.AverageMs(), _presentRec.AverageMs(),
                                 _renderThreadRec.AverageMs(), _gpuRec.AverageMs(), frame.drawCalls,
                                 frame.materialChanges, frame.triangles);
}
