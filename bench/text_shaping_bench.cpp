// Hindi label shaping: one 40-character label rewritten by the game's Hindi table (goal: under
// 50 us). Labels are shaped whenever they are set, so this runs in interface frames.
#include <benchmark/benchmark.h>

#include <string>

#include "localization/static_hindi_localizer.h"
#include "localization/utf8.h"
#include "platform/log.h"

namespace {
void BM_HindiFixFortyCharacterLabel(benchmark::State& state) {
    engine::Log::SetConsole(false);
    const std::string label = "फिर से कोशिश करो, सबसे अच्छा स्कोर बनाओ!";
    const IndicReplacementTable& table = StaticHindiLocalizer::Table();
    std::size_t characters = 0;
    for (std::size_t i = 0; i < label.size(); ++characters) utf8::Next(label, i);
    for (auto _ : state) {
        std::string shaped = StaticHindiLocalizer::Fix(label);
        benchmark::DoNotOptimize(shaped.data());
    }
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["replacements"] = static_cast<double>(table.size());
}
BENCHMARK(BM_HindiFixFortyCharacterLabel);
}  // namespace
