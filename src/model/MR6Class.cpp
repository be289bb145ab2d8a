#include "model/MR6Class.h"
#include "model/Factory_Banks_NV8SE.h"
#include "model/Factory_Multi_A_NV8SE.h"
#include "model/Factory_Multi_B_NV8SE.h"
#include "model/ObjectTypes.h"
#include "model/ParDes.h"
#include "model/ValueMenu.h"

MR6Class::MR6Class()
{
    programBank = std::make_unique<ObjProgramBankClass>();
    addChildComponent (programBank.get());

    for (int channel = 0; channel < 16; ++channel)
        programEdits.add (new ObjProgramEditClass (channel));

    setupBank = std::make_unique<ObjSetupBankClass>();
    addChildComponent (setupBank.get());

    fxChainBank = std::make_unique<ObjFXChainClass>();
    addChildComponent (fxChainBank.get());

    master = std::make_unique<ObjMasterClass>();
    addChildComponent (master.get());

    currentMulti = std::make_unique<ObjMultiClass>();
    addChildComponent (currentMulti.get());

    for (auto code : { ObjectType::intonationTable, ObjectType::song, ObjectType::keyMap, ObjectType::program,
                       ObjectType::algorithm, ObjectType::multi, ObjectType::fxChain, ObjectType::sample,
                       ObjectType::shiftPattern, ObjectType::velocityPattern, ObjectType::arpeggiator })
        if (auto* bank = getBank (code))
            objectNames.setBank (code, &bank->getStore());
}

MR6Class::~MR6Class()
{
    for (auto code : { ObjectType::intonationTable, ObjectType::song, ObjectType::keyMap, ObjectType::program,
                       ObjectType::algorithm, ObjectType::multi, ObjectType::fxChain, ObjectType::sample,
                       ObjectType::shiftPattern, ObjectType::velocityPattern, ObjectType::arpeggiator })
        objectNames.setBank (code, nullptr);

    programEdits.clear();
    removeAllChildren();
    programBank.reset();
    setupBank.reset();
    fxChainBank.reset();
    master.reset();
    currentMulti.reset();
}

//==============================================================================
juce::File MR6Class::programCacheFile (const juce::File& dataFolder)   { return dataFolder.getChildFile ("T_ProgramData.dat"); }
juce::File MR6Class::setupCacheFile (const juce::File& dataFolder)     { return dataFolder.getChildFile ("T_SetupData.dat"); }
juce::File MR6Class::fxChainCacheFile (const juce::File& dataFolder)   { return dataFolder.getChildFile ("T_FX_Chain_Data.dat"); }

juce::File MR6Class::cacheFileFor (int typeCode, const juce::File& dataFolder)
{
    switch (typeCode)
    {
        case ObjectType::program:   return programCacheFile (dataFolder);
        case ObjectType::multi:     return setupCacheFile (dataFolder);
        case ObjectType::fxChain:   return fxChainCacheFile (dataFolder);
        default:                    return {};
    }
}

void MR6Class::loadFactoryBank (int typeCode, const juce::File& dataFolder)
{
    ObjBankClass* bank = nullptr;

    switch (typeCode)
    {
        case ObjectType::program:   bank = programBank.get(); break;
        case ObjectType::multi:     bank = setupBank.get(); break;
        case ObjectType::fxChain:   bank = fxChainBank.get(); break;
        default:                    return;
    }

    const auto slotCount = findObjectTypeInfo (typeCode)->indexedCount;
    juce::MemoryBlock block;

    if (dataFolder != juce::File())
    {
        auto file = cacheFileFor (typeCode, dataFolder);

        // Offsets are 32-bit: a file too large for them cannot be a bank image.
        if (file.existsAsFile() && file.getSize() < (juce::int64) std::numeric_limits<int>::max() / 2)
            file.loadFileAsData (block);
    }

    if (! block.isEmpty())
    {
        // Indexed unchanged: slots whose markers are missing read as empty.
        bank->store.indexImage (typeCode, std::move (block), slotCount);
        return;
    }

    if (typeCode == ObjectType::multi)
    {
        auto pieceA = std::make_unique<Factory_Multi_A_NV8SE>();
        auto pieceB = std::make_unique<Factory_Multi_B_NV8SE>();
        block.setSize (pieceA->getImagePieceSize() + pieceB->getImagePieceSize());
        block.copyFrom (pieceA->getImagePiece(), 0, pieceA->getImagePieceSize());
        block.copyFrom (pieceB->getImagePiece(), (int) pieceA->getImagePieceSize(), pieceB->getImagePieceSize());
        bank->store.indexImage (typeCode, std::move (block), slotCount);
        return;
    }

    auto holder = std::make_unique<Factory_Banks_NV8SE>();

    if (typeCode == ObjectType::program)
        bank->store.indexImage (typeCode, holder->getProgramImage(), holder->getProgramImageSize(), slotCount);
    else
        bank->store.indexImage (typeCode, holder->getFxChainImage(), holder->getFxChainImageSize(), slotCount);
}

bool MR6Class::saveBankFile (int typeCode, const juce::File& dataFolder) const
{
    auto file = cacheFileFor (typeCode, dataFolder);
    auto* bank = const_cast<MR6Class*> (this)->getBank (typeCode);

    if (file == juce::File() || bank == nullptr || ! file.getParentDirectory().createDirectory())
        return false;

    auto image = bank->store.getImage();
    juce::TemporaryFile temp (file);

    return temp.getFile().replaceWithData (image.getData(), image.getSize())
            && temp.overwriteTargetFileWithTemporary();
}

//==============================================================================
ObjBankClass* MR6Class::getBank (int typeCode) noexcept
{
    switch (typeCode)
    {
        case ObjectType::intonationTable:   return &intonationBank;
        case ObjectType::song:              return &songBank;
        case ObjectType::keyMap:            return &keyMapBank;
        case ObjectType::program:           return programBank.get();
        case ObjectType::algorithm:         return &algorithmBank;
        case ObjectType::multi:             return setupBank.get();
        case ObjectType::fxChain:           return fxChainBank.get();
        case ObjectType::sample:            return &sampleBank;
        case ObjectType::shiftPattern:      return &shiftPatternBank;
        case ObjectType::velocityPattern:   return &velocityPatternBank;
        case ObjectType::arpeggiator:       return &arpBank;
        default:                            return nullptr;
    }
}

ObjProgramEditClass* MR6Class::getProgramEdit (int channel) const noexcept
{
    return juce::isPositiveAndBelow (channel, programEdits.size()) ? programEdits.getUnchecked (channel) : nullptr;
}

bool MR6Class::putProgramRecordOnChannel (int program, int channel)
{
    auto* edit = getProgramEdit (channel);

    if (edit == nullptr || ! programBank->isSlotUsed (program))
        return false;

    edit->setProgramRecord (programBank->getProgramRecord (program));
    return true;
}

//==============================================================================
juce::String MR6Class::getValueText (int formatId, int value) const
{
    return ParDes::getValueText (formatId, value, objectNames);
}

juce::String MR6Class::getObjectRefText (int formatId, int value) const
{
    return ParDes::getObjectRefText (formatId, value, objectNames);
}

juce::String MR6Class::getParameterText (int formatId, int value, int previousValue) const
{
    return ParDes::getParameterText (formatId, value, previousValue, objectNames);
}

int MR6Class::showValueMenu (int formatId, int minimum, int maximum) const
{
    return ValueMenu::show (formatId, minimum, maximum, objectNames);
}
