/*
 * Owns the instrument model: eleven object banks, sixteen per-channel program edit objects, the
 * master and the current multi. The banks' stores are registered with objectNames so that value
 * texts can refer to objects. Program, multi and FX-chain banks load from a user cache file in the
 * data folder when that file is intact, and otherwise from images linked into the plug-in.
 * Unchanged user files are shared read-only between instances. Incoming system-exclusive bodies
 * are routed by command and part to the edit objects, the master or the multi, and saving writes
 * changed banks back.
 */
#include "model/MR6Class.h"
#include "model/DataFiles.h"
#include "model/InstrumentCommand.h"
#include "model/SysExPacking.h"
#include "model/Factory_Banks_NV8SE.h"
#include "model/Factory_Multi_A_NV8SE.h"
#include "model/Factory_Multi_B_NV8SE.h"
#include "model/ObjectTypes.h"
#include "model/ParDes.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

// Component-based banks are added hidden, so they sit in the component tree without being shown.
// getBank returns a bank for each of the eleven codes, so every one gets registered.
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

// Each registration is replaced with nullptr before any bank is reset below. Children are detached
// before the unique_ptrs that own them are released.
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
juce::File MR6Class::programCacheFile (const juce::File& dataFolder)   { return getFileInFolder (dataFolder, "T_ProgramData.dat"); }
juce::File MR6Class::setupCacheFile (const juce::File& dataFolder)     { return getFileInFolder (dataFolder, "T_SetupData.dat"); }
juce::File MR6Class::fxChainCacheFile (const juce::File& dataFolder)   { return getFileInFolder (dataFolder, "T_FX_Chain_Data.dat"); }

// Only programs, multis and FX chains have cache files; any other code gives a default-constructed
// File.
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

namespace
{
    /** User object-data files read in this process: every instance that loads the same
        unchanged file reads one copy, read-only, until its own first change. */
    class SharedUserImages
    {
    public:
        // Returns the cached block when its weak pointer still has an owner and the file's size
        // and modification time match the recorded ones. Otherwise it reads the file anew and
        // replaces the entry, so a file changed on disk is read again.
        std::shared_ptr<const juce::MemoryBlock> load (const juce::File& file)
        {
            const std::lock_guard<std::mutex> guard (mutex);

            const auto size = file.getSize();
            const auto modified = file.getLastModificationTime();
            auto& entry = entries[file.getFullPathName()];

            if (auto image = entry.image.lock())
                if (entry.size == size && entry.modified == modified)
                    return image;

            auto block = std::make_shared<juce::MemoryBlock>();

            if (! file.loadFileAsData (*block))
                block->reset();

            // The entry holds only a weak reference: once the last instance drops its image, the
            // next load reads the file again.
            entry = { block, size, modified };
            return block;
        }

        // Dropping the entry makes the next load read the file from disk instead of handing out
        // the block held before.
        void forget (const juce::File& file)
        {
            const std::lock_guard<std::mutex> guard (mutex);
            entries.erase (file.getFullPathName());
        }

    private:
        struct Entry
        {
            std::weak_ptr<const juce::MemoryBlock> image;
            juce::int64 size = 0;
            juce::Time modified;
        };

        std::mutex mutex;
        std::map<juce::String, Entry> entries;
    };

    // A function-local static, built once on first use and shared by every instance in the
    // process. Its mutex serialises load and forget.
    SharedUserImages& sharedUserImages()
    {
        static SharedUserImages images;
        return images;
    }

    /** A user file that does not open with the bank's marker or holds no slot of it. */
    bool looksDamaged (const juce::MemoryBlock& image, const ObjectBankStore& store, int typeCode)
    {
        // findObjectTypeInfo's result is dereferenced without a check, so typeCode must be a known
        // type.
        auto marker = BankMarkers::bankOpen (*findObjectTypeInfo (typeCode));
        return image.getSize() < marker.size()
            || std::memcmp (image.getData(), marker.data(), marker.size()) != 0
            || store.countIndexedSlots() == 0;
    }
}

// Codes other than program, multi and FX chain return without touching any bank. With a data
// folder, an intact cache file is used. A missing, empty, unreadable, oversized or damaged file
// falls back to the linked factory image, which replaces whatever the damaged file had indexed.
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
    auto& store = bank->store;

    if (dataFolder != juce::File())
    {
        auto file = cacheFileFor (typeCode, dataFolder);

        // Offsets are 32-bit: a file too large for them cannot be a bank image.
        if (file.existsAsFile() && file.getSize() > 0
             && file.getSize() < (juce::int64) std::numeric_limits<int>::max() / 2)
        {
            auto image = sharedUserImages().load (file);

            if (! image->isEmpty())
            {
                // The store is indexed before the damage test because looksDamaged counts indexed
                // slots.
                store.indexSharedImage (typeCode, image, image->getData(), image->getSize(), slotCount);

                // A damaged file is left on disk as it is; the bank starts from the factory image.
                if (! looksDamaged (*image, store, typeCode))
                    return;
            }
        }
    }

    // The factory images are read-only data of the plug-in: every instance reads them in place.
    if (typeCode == ObjectType::multi)
    {
        auto pieceA = std::make_unique<Factory_Multi_A_NV8SE>();
        auto pieceB = std::make_unique<Factory_Multi_B_NV8SE>();
        auto* a = static_cast<const char*> (pieceA->getImagePiece());
        auto* b = static_cast<const char*> (pieceB->getImagePiece());
        const auto sizeA = pieceA->getImagePieceSize();
        const auto sizeB = pieceB->getImagePieceSize();

        // When piece B lies directly after piece A in memory, both are indexed in place as one
        // span with no owner. For example, 1000 bytes of A at p with B at p + 1000 give one span
        // of sizeA + sizeB bytes.
        if (a + sizeA == b)
        {
            store.indexSharedImage (typeCode, {}, a, sizeA + sizeB, slotCount);
            return;
        }

        // Otherwise the pieces are copied into one block, A then B, and the store is handed that
        // block.
        juce::MemoryBlock block (a, sizeA);
        block.append (b, sizeB);
        store.indexImage (typeCode, std::move (block), slotCount);
        return;
    }

    // The holder lives only for this call. The getters are static, so the returned pointers do not
    // depend on it.
    auto holder = std::make_unique<Factory_Banks_NV8SE>();

    if (typeCode == ObjectType::program)
        store.indexSharedImage (typeCode, {}, holder->getProgramImage(), holder->getProgramImageSize(), slotCount);
    else
        store.indexSharedImage (typeCode, {}, holder->getFxChainImage(), holder->getFxChainImageSize(), slotCount);
}

bool MR6Class::saveBankFile (int typeCode, const juce::File& dataFolder) const
{
    auto file = cacheFileFor (typeCode, dataFolder);
    // getBank is non-const, so this is cast away; markSaved below updates the store.
    auto* bank = const_cast<MR6Class*> (this)->getBank (typeCode);

    if (bank == nullptr || ! saveMemoryBlockToFile (bank->store.getImage(), file))
        return false;

    // Forgetting the shared entry makes the next load, in any instance, read the file just
    // written.
    sharedUserImages().forget (file);
    bank->store.markSaved();
    return true;
}

int MR6Class::saveChangedBankFiles (const juce::File& dataFolder) const
{
    int written = 0;

    for (auto type : { ObjectType::program, ObjectType::multi, ObjectType::fxChain })
    {
        auto* bank = const_cast<MR6Class*> (this)->getBank (type);

        // A bank that never loaded has no image; writing an empty one would wipe the user's file.
        if (bank->store.hasChanged() && bank->store.getImageSize() > 0 && saveBankFile (type, dataFolder))
            ++written;
    }

    return written;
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
namespace
{
    // Reads a body byte as signed, so 0x90 gives -112. Indexes past the end read as 0, so short
    // bodies fail the tests below instead of being read past their size.
    int signedBodyByte (const juce::MemoryBlock& body, size_t index) noexcept
    {
        return index < body.getSize() ? (int) (juce::int8) body[(int) index] : 0;
    }

    /** Body bytes from..n-1 unpacked; the message's own F7 is not counted by the unpacking. */
    juce::MemoryBlock unpackFrom (const juce::MemoryBlock& body, size_t from)
    {
        if (from >= body.getSize())
            return {};

        return unpackSysExData (static_cast<const juce::uint8*> (body.getData()) + from, body.getSize() - from);
    }
}

// Returns the master block number (1..4) that a master message filled, and 0 for everything else.
// Bodies under 5 bytes are dropped before the command byte is read.
int MR6Class::handleProgramEditMessage (const juce::MemoryBlock& body)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto n = body.getSize();

    if (n < 5)
        return 0;

    const auto command = signedBodyByte (body, 4);

    // Object-protocol replies skip the size and part tests below and are stored in the transfer
    // inbox.
    if (command == InstrumentCommand::objectProtocol)
    {
        // Replies of a receive the engine started itself.
        getTransferInbox().storeIncomingMessage (body);
        return 0;
    }

    if (command == InstrumentCommand::objectProtocolOther)
        return 0;

    if (n <= 12 || signedBodyByte (body, 10) != 1 || signedBodyByte (body, 7) == 32 || command == 3)
        return 0;

    // Byte 8 picks the part within each command. Byte 7 is the channel for program edits, and byte
    // 9 is the zone index for multis.
    const auto part = signedBodyByte (body, 8);

    switch (command)
    {
        case InstrumentCommand::programEdit:
            handleChannelEditMessage (body, signedBodyByte (body, 7), part);
            return 0;

        case InstrumentCommand::master:
            return handleMasterMessage (body, part);

        case InstrumentCommand::multi:
            handleMultiMessage (body, part, signedBodyByte (body, 9));
            return 0;

        default:
            return 0;
    }
}

int MR6Class::handleMasterMessage (const juce::MemoryBlock& body, int part)
{
    // Parts 0..3 map to blocks 3, 2, 1 and 4, so part 1 stores its data as block 2 and returns 2.
    // Any other part changes nothing and returns 0.
    static constexpr int blockOfPart[] { 3, 2, 1, 4 };

    if (! juce::isPositiveAndBelow (part, 4))
        return 0;

    master->setBlock (blockOfPart[part], unpackFrom (body, 11));
    return blockOfPart[part];
}

// Parts 0 and 1 are accepted only at their exact message sizes. Parts other than 0, 1 and 2 are
// ignored.
void MR6Class::handleMultiMessage (const juce::MemoryBlock& body, int part, int index)
{
    static constexpr size_t headerMessageSize = 84, mainMessageSize = 463;
    static constexpr int nameSize = 20, firstNameByte = 11;
    auto& multi = getCurrentMulti();
    auto& common = multi.getCommon();

    if (part == 0)
    {
        if (body.getSize() != headerMessageSize)
            return;

        // The 20 bytes before the packed data are the name; a zero byte ends it.
        juce::MemoryBlock name ((size_t) nameSize);
        auto ended = false;

        // Example: the bytes "Pad", 0, "xyz" followed by the rest give "Pad" and 17 spaces,
        // because the zero and everything after it become spaces.
        for (int i = 0; i < nameSize; ++i)
        {
            const auto c = (char) body[firstNameByte + i];
            ended = ended || c == 0;
            name[i] = ended ? ' ' : c;
        }

        common.writeBytes (0, name);

        const auto header = unpackFrom (body, 31);

        // The header is written only when it unpacks to exactly 45 bytes, but change 16 is
        // reported either way.
        if (header.getSize() == 45)
            common.writeBytes (23, header);

        multi.notifyChange (16);
    }
    else if (part == 1)
    {
        if (body.getSize() != mainMessageSize)
            return;

        const auto mainBlock = unpackFrom (body, 11);
        // The long format expects 394 bytes at offset 68, and the other format expects 319 bytes
        // at offset 50. A length matching neither leaves common unchanged, while 17 is still
        // notified.
        const auto isLong = common.getFormatFlag() == ObjMultiClass::longFormat;

        if (isLong && mainBlock.getSize() == 394)
            common.writeBytes (68, mainBlock);
        else if (! isLong && mainBlock.getSize() == 319)
            common.writeBytes (50, mainBlock);

        multi.notifyChange (17);
    }
    else if (part == 2)
    {
        // The multi refuses zone numbers it has no room for.
        multi.loadZone (unpackFrom (body, 11), index);
    }
}

void MR6Class::handleChannelEditMessage (const juce::MemoryBlock& body, int channel, int part)
{
    // Channel bytes of 16 or more name no edit object.
    auto* edit = getProgramEdit (channel);

    if (edit == nullptr)
        return;

    switch (part)
    {
        // Part 2 only notifies, and only for a 118-byte body. Part 4 notifies whatever its size,
        // and part 6 stores the unpacked extra data before notifying.
        case 2:
            if (body.getSize() == 118)
                edit->notifyChange (35);
            break;

        case 4:
            edit->notifyChange (33);
            break;

        case 6:
            edit->setExtraData (unpackFrom (body, 11));
            edit->notifyChange (36);
            break;

        default:
            // Layer data (part 1) has no layer object to go to: nothing changes.
            break;
    }
}

// The three text getters hand the formatting to ParDes together with objectNames, whose bank
// stores the constructor registered.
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
