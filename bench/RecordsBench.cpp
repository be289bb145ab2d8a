#include "model/Factory_Banks_NV8SE.h"
#include "model/Factory_Multi_A_NV8SE.h"
#include "model/Factory_Multi_B_NV8SE.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjectTypes.h"

#include <benchmark/benchmark.h>

namespace
{
    // Sorting every factory chain into the effect categories: done once, on the chooser's first use.
    void categoriseFactoryChains (benchmark::State& state)
    {
        for (auto _ : state)
        {
            state.PauseTiming();
            ObjFXChainClass chains;
            chains.getStore().indexImage (ObjectType::fxChain, Factory_Banks_NV8SE::getFxChainImage(),
                                          Factory_Banks_NV8SE::getFxChainImageSize(), 8192);
            state.ResumeTiming();

            chains.buildCategoryLists();
            benchmark::DoNotOptimize (chains.getChainsOfCategory ("Reverb").size());
        }
    }

    // A channel's control rebuild takes the description list of up to three chains.
    void extractChainDescriptionList (benchmark::State& state)
    {
        ObjFXChainClass chains;
        chains.getStore().indexImage (ObjectType::fxChain, Factory_Banks_NV8SE::getFxChainImage(),
                                      Factory_Banks_NV8SE::getFxChainImageSize(), 8192);
        int slot = 1;

        for (auto _ : state)
        {
            benchmark::DoNotOptimize (chains.extractDescriptionList (slot).getSize());
            slot = slot % 40 + 1;
        }
    }

    // Loading the first factory setup as the current multi, then reading a zone value.
    void loadFactoryMulti (benchmark::State& state)
    {
        ObjectBankStore setups;
        juce::MemoryBlock image (Factory_Multi_A_NV8SE::getImagePiece(), Factory_Multi_A_NV8SE::getImagePieceSize());
        image.append (Factory_Multi_B_NV8SE::getImagePiece(), Factory_Multi_B_NV8SE::getImagePieceSize());
        setups.indexImage (ObjectType::multi, image, 8191);
        const auto record = setups.extractRecord (1);
        ObjMultiClass multi;

        for (auto _ : state)
        {
            multi.loadMulti (record);
            benchmark::DoNotOptimize (multi.getParameterValue (39, 0, 4500));
        }
    }
}

BENCHMARK (categoriseFactoryChains)->Unit (benchmark::kMillisecond);
BENCHMARK (extractChainDescriptionList);
BENCHMARK (loadFactoryMulti)->Unit (benchmark::kMicrosecond);
