#include "feedbacksounds.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vordana::install {
namespace {

constexpr int rate = 22050;

struct Note {
    double start;     // seconds from the beginning
    double frequency; // Hz
    double length;    // seconds
};

// One harmonic of a note's tone: its multiple of the frequency and its weight.
struct Partial {
    double multiple;
    double weight;
};

// Mixes the notes; each note starts with a short fade-in, then decays
// (decay in seconds to 1/e) and ends with a short fade-out, so nothing clicks.
assistant::Pcm render(const QList<Note> &notes, const QList<Partial> &tone, double decay, double volume)
{
    double total = 0;
    for (const Note &n : notes)
        total = std::max(total, n.start + n.length);
    QList<double> mix(qsizetype(total * rate) + 1, 0.0);

    const double fadeIn = 0.008, fadeOut = 0.04;
    for (const Note &n : notes) {
        const int first = int(n.start * rate), count = int(n.length * rate);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / rate;
            double envelope = std::exp(-t / decay);
            envelope *= std::min(1.0, t / fadeIn) * std::min(1.0, (n.length - t) / fadeOut);
            double sample = 0;
            for (const Partial &p : tone)
                sample += p.weight * std::sin(2 * std::numbers::pi * n.frequency * p.multiple * t);
            mix[first + i] += envelope * sample;
        }
    }

    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    assistant::Pcm pcm;
    pcm.sampleRate = rate;
    pcm.samples.reserve(mix.size());
    for (double v : mix)
        pcm.samples.append(qint16(std::lround(v / peak * volume * 32767)));
    return pcm;
}

} // namespace

assistant::Pcm rightChime()
{
    // C6, E6, G6: a major chord broken upwards, bell-like.
    return render({{0.00, 1046.5, 0.55}, {0.11, 1318.5, 0.55}, {0.22, 1568.0, 0.65}},
                  {{1, 1.0}, {2, 0.25}, {3, 0.08}}, 0.22, 0.6);
}

assistant::Pcm wrongBuzz()
{
    // A3 falling to F#3, with odd harmonics for a mellow buzz.
    return render({{0.00, 220.0, 0.24}, {0.24, 185.0, 0.32}}, {{1, 1.0}, {3, 0.3}, {5, 0.12}, {7, 0.05}}, 0.35,
                  0.45);
}

} // namespace vordana::install
