#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/FIFO_Class.h"
#include "model/BankObjectNames.h"
#include "model/ObjAlgClass.h"
#include "model/ObjArpClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjKeyMapClass.h"
#include "model/ObjMasterClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjPatIntClass.h"
#include "model/ObjPatShiftClass.h"
#include "model/ObjPatVelClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjSampleClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjSongClass.h"

/** The instrument's object model: a bank for every object type, the 16 program-edit objects
    (one per MIDI channel) and the master object. The program, setup and FX-chain banks are
    loaded at start-up from the user's object-data files or the embedded factory images.
*/
class MR6Class  : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    MR6Class();
    ~MR6Class() override;

    //==============================================================================
    /** Loads and indexes the program (138), setup (155) or FX-chain (156) bank: the user's
        object-data file in dataFolder when it exists, is not empty and is a bank image of
        the type, else the factory image. Both are read in place until the bank's first change.
        Any other type does nothing.
    */
    void loadFactoryBank (int typeCode, const juce::File& dataFolder);

    /** Writes a loaded bank's whole image to its object-data file (through a temporary file in
        the same folder). Returns false when the type has no file or the write failed.
    */
    bool saveBankFile (int typeCode, const juce::File& dataFolder) const;

    /** Writes the program, setup and FX-chain banks that changed since they were loaded or
        last written, and only those. Returns the number of files written. */
    int saveChangedBankFiles (const juce::File& dataFolder) const;

    static juce::File programCacheFile (const juce::File& dataFolder);
    static juce::File setupCacheFile (const juce::File& dataFolder);
    static juce::File fxChainCacheFile (const juce::File& dataFolder);
    /** The object-data file of 138, 155 or 156; a default File for any other type. */
    static juce::File cacheFileFor (int typeCode, const juce::File& dataFolder);

    //==============================================================================
    /** The bank of any object type with a bank; nullptr for 151 and unknown codes. */
    ObjBankClass* getBank (int typeCode) noexcept;

    ObjProgramBankClass& getProgramBank() noexcept      { return *programBank; }
    ObjSetupBankClass& getSetupBank() noexcept          { return *setupBank; }
    ObjFXChainClass& getFxChainBank() noexcept          { return *fxChainBank; }
    const ObjProgramBankClass& getProgramBank() const noexcept { return *programBank; }
    const ObjSetupBankClass& getSetupBank() const noexcept  { return *setupBank; }
    const ObjFXChainClass& getFxChainBank() const noexcept  { return *fxChainBank; }
    ObjMasterClass& getMaster() noexcept                { return *master; }

    /** The current multi: the setup record last made current. */
    ObjMultiClass& getCurrentMulti() noexcept           { return *currentMulti; }
    const ObjMultiClass& getCurrentMulti() const noexcept { return *currentMulti; }

    /** The program-edit object of MIDI channel 0-15; nullptr for any other channel. */
    ObjProgramEditClass* getProgramEdit (int channel) const noexcept;

    /** Copies the bank's record of program (slot number) onto the channel's edit object.
        Returns false, leaving the edit object as it was, when the bank has no record for it.
    */
    bool putProgramRecordOnChannel (int program, int channel);

    //==============================================================================
    /** The text of a value by its value-format id, object names read from the banks. */
    juce::String getValueText (int formatId, int value) const;
    juce::String getObjectRefText (int formatId, int value) const;

    /** As getValueText, except that format 2102 names program 128 * previousValue + value. */
    juce::String getParameterText (int formatId, int value, int previousValue) const;

    const ObjectNameSource& getObjectNames() const noexcept { return objectNames; }

    int getCurrentMultiNumber() const noexcept          { return currentMultiNumber; }
    void setCurrentMultiNumber (int number) noexcept    { currentMultiNumber = number; }

    ObjKeyMapClass keyMapBank;
    ObjArpClass arpBank;
    ObjPatIntClass intonationBank;
    ObjPatShiftClass shiftPatternBank;
    ObjPatVelClass velocityPatternBank;
    ObjAlgClass algorithmBank;
    ObjSampleClass sampleBank;
    ObjSongClass songBank;

    //==============================================================================
    /** Handles one of the instrument's own messages (a body: the message without its F0, byte 4
        the command) while no transfer is open: master, multi and program-edit reports.
        Returns the master block (1..4) that the message replaced, 0 when it replaced none.
        Message thread: it writes the master object, the current multi and the edit objects.
    */
    int handleProgramEditMessage (const juce::MemoryBlock& body);

    /** The object transfer's inbox and state. */
    FIFO_Class& getTransferInbox() noexcept             { return *transferInbox; }

private:
    int handleMasterMessage (const juce::MemoryBlock& body, int part);
    void handleMultiMessage (const juce::MemoryBlock& body, int part, int index);
    void handleChannelEditMessage (const juce::MemoryBlock& body, int channel, int part);

    std::unique_ptr<FIFO_Class> transferInbox { std::make_unique<FIFO_Class>() };

    std::atomic<int> currentMultiNumber { 1 };

    std::unique_ptr<ObjProgramBankClass> programBank;
    juce::OwnedArray<ObjProgramEditClass> programEdits;
    std::unique_ptr<ObjSetupBankClass> setupBank;
    std::unique_ptr<ObjFXChainClass> fxChainBank;
    std::unique_ptr<ObjMasterClass> master;
    std::unique_ptr<ObjMultiClass> currentMulti;
    BankObjectNames objectNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MR6Class)
};
