// Colour markup parsing against the length of the text, for the texts that
// are worst for a tag reader: '<' after '<' with no '>' to close them, and
// plain markup as the game's screens use it. The time per byte must stay
// flat as the text grows (the reported complexity is O(N)).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ui/rich_text.hpp"

namespace prism {
namespace {

std::string Repeated(const std::string& unit, std::size_t size) {
    std::string text;
    while (text.size() < size) text += unit;
    return text;
}

void Parse(benchmark::State& state, const std::string& unit) {
    const std::string markup = Repeated(unit, std::size_t(state.range(0)));
    std::vector<TextRun> runs;
    for (auto _ : state) {
        RichText::Parse(markup, {1, 1, 1, 1}, runs);
        benchmark::DoNotOptimize(runs.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(markup.size()));
    state.SetComplexityN(state.range(0));
}

void UnclosedTags(benchmark::State& state) { Parse(state, "<"); }
void ColourMarkup(benchmark::State& state) { Parse(state, "<color=#DB9019>Ann</color> 120m "); }

BENCHMARK(UnclosedTags)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();
BENCHMARK(ColourMarkup)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

}  // namespace
}  // namespace prism

BENCHMARK_MAIN();
