/*
 * Times how an ObjectBankStore indexes the embedded factory bank image of each object type. It
 * also times indexing images whose slot markers are partly spoilt, and images of random bytes of
 * the same length. Further benchmarks time building the model, loading factory banks into it, and
 * listing the used slots of an indexed program bank. Each indexing iteration starts from an empty
 * store, so no work carries over from one pass to the next.
 */
#include "model/Factory_Banks_NV8SE.h"
#include "model/Factory_Multi_A_NV8SE.h"
#include "model/Factory_Multi_B_NV8SE.h"
#include "model/MR6Class.h"
#include "model/ObjectBankStore.h"
#include "model/ObjectTypes.h"

#include <benchmark/benchmark.h>

namespace
{
    juce::MemoryBlock factoryImage (int type)
    {
        // Programs and FX chains each have one image. Any other type gets the multi setup image,
        // which is stored as two pieces joined in order, A then B.
        if (type == ObjectType::program)
            return { Factory_Banks_NV8SE::getProgramImage(), Factory_Banks_NV8SE::getProgramImageSize() };

        if (type == ObjectType::fxChain)
            return { Factory_Banks_NV8SE::getFxChainImage(), Factory_Banks_NV8SE::getFxChainImageSize() };

        juce::MemoryBlock joined (Factory_Multi_A_NV8SE::getImagePiece(), Factory_Multi_A_NV8SE::getImagePieceSize());
        joined.append (Factory_Multi_B_NV8SE::getImagePiece(), Factory_Multi_B_NV8SE::getImagePieceSize());
        return joined;
    }

    /** The same image with every second slot marker spoilt: a naive search per slot would rescan
        the rest of the image for each of them.
    */
    juce::MemoryBlock damagedImage (int type)
    {
        auto image = factoryImage (type);
        auto marker = std::string (findObjectTypeInfo (type)->slotMarker, 10);
        auto* bytes = static_cast<char*> (image.getData());
        auto size = image.getSize();
        int found = 0;

        // The bound i + 10 <= size keeps the 10-byte compare inside the image. found is tested
        // before it is incremented, so the first, third, fifth match and so on are spoilt: with
        // four markers, matches 0 and 2 get '#' at offset 3 and matches 1 and 3 stay intact.
        for (size_t i = 0; i + 10 <= size; ++i)
            if (std::memcmp (bytes + i, marker.data(), 10) == 0 && (found++ % 2) == 0)
                bytes[i + 3] = '#';

        return image;
    }

    /** Bytes of no bank at all, as large as the factory image. */
    juce::MemoryBlock foreignImage (int type)
    {
        juce::MemoryBlock noise (factoryImage (type).getSize());
        // A fixed seed gives the same noise on every run, so results can be compared between runs.
        juce::Random random (1);

        for (size_t i = 0; i < noise.getSize(); ++i)
            noise[i] = (char) random.nextInt (256);

        return noise;
    }

    void indexImage (benchmark::State& state, int type, juce::MemoryBlock (*make) (int))
    {
        auto image = make (type);
        auto count = findObjectTypeInfo (type)->indexedCount;

        for (auto _ : state)
        {
            // A new store per iteration, so each index starts empty.
            ObjectBankStore store;
            store.indexImage (type, image, count);
            benchmark::DoNotOptimize (store.getSlotCount());
        }

        state.counters["imageBytes"] = (double) image.getSize();
        // Setting the bytes processed makes the report show a throughput measured against the
        // image size.
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    }
}

BENCHMARK_CAPTURE (indexImage, programs, ObjectType::program, factoryImage)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (indexImage, programsDamaged, ObjectType::program, damagedImage)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (indexImage, programsForeign, ObjectType::program, foreignImage)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (indexImage, fxChains, ObjectType::fxChain, factoryImage)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (indexImage, fxChainsDamaged, ObjectType::fxChain, damagedImage)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (indexImage, setups, ObjectType::multi, factoryImage)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (indexImage, setupsDamaged, ObjectType::multi, damagedImage)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (indexImage, setupsForeign, ObjectType::multi, foreignImage)->Unit (benchmark::kMillisecond);

/** What start-up does: all three banks from the embedded images. */
static void loadAllFactoryBanks (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;

    for (auto _ : state)
    {
        // A fresh model each iteration, so every pass loads all three banks from scratch, unlike
        // loadOneFactoryBank, which reuses one model.
        MR6Class model;

        for (auto type : { ObjectType::program, ObjectType::multi, ObjectType::fxChain })
            model.loadFactoryBank (type, juce::File());

        benchmark::DoNotOptimize (model.getProgramBank().isSlotUsed (1));
    }
}
BENCHMARK (loadAllFactoryBanks)->Unit (benchmark::kMillisecond);

static void loadOneFactoryBank (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    MR6Class model;

    for (auto _ : state)
        model.loadFactoryBank ((int) state.range (0), juce::File());
}
// Each Arg is an ObjectType value, read back as state.range (0).
BENCHMARK (loadOneFactoryBank)->Arg (ObjectType::program)->Arg (ObjectType::multi)->Arg (ObjectType::fxChain)->Unit (benchmark::kMillisecond);

static void constructModel (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;

    for (auto _ : state)
        MR6Class model;
}
BENCHMARK (constructModel)->Unit (benchmark::kMillisecond);

/** A chooser list over the whole program bank. */
static void listUsedPrograms (benchmark::State& state)
{
    ObjectBankStore store;
    // The index is built once before the loop, so only the listing is timed.
    store.indexImage (ObjectType::program, factoryImage (ObjectType::program), 8191);

    for (auto _ : state)
        benchmark::DoNotOptimize (store.listSlots (4, 0).size());
}
BENCHMARK (listUsedPrograms)->Unit (benchmark::kMicrosecond);
