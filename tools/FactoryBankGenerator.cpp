// Builds the three factory bank images (programs, FX chains, setups) from the description in
// resources/FactoryBanks.txt. Run by the build; writes programs.bin, fxchains.bin and the
// setup image in two pieces, setups_a.bin and setups_b.bin.

#include "tools/RecordBuilders.h"
#include "model/ObjectTypes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

using namespace RecordBuilders;

namespace
{
    // Strips spaces, tabs and carriage returns from both ends. An all-blank string becomes empty,
    // because find_first_not_of then returns npos.
    std::string trim (const std::string& s)
    {
        auto first = s.find_first_not_of (" \t\r");
        auto last = s.find_last_not_of (" \t\r");
        return first == std::string::npos ? std::string() : s.substr (first, last - first + 1);
    }

    // Splits on the separator, trims each piece and drops empty pieces, so "a, ,b," gives {"a",
    // "b"}.
    std::vector<std::string> split (const std::string& s, char separator)
    {
        std::vector<std::string> parts;
        std::stringstream stream (s);

        for (std::string part; std::getline (stream, part, separator);)
            if (! trim (part).empty())
                parts.push_back (trim (part));

        return parts;
    }

    /** Small deterministic generator, so that every build makes the same images. */
    struct Dice
    {
        // The seed is scrambled by a multiplication before the first step, so neighbouring seeds
        // do not start from neighbouring states. The unsigned arithmetic wraps modulo 2^32.
        explicit Dice (unsigned seed) : state (seed * 2654435761u + 12345u) {}

        // Takes a linear congruential step, then returns the state without its low 8 bits, modulo
        // range, giving 0 to range-1. A range of 0 or less returns 0 but still advances the state,
        // so the draws that follow stay the same.
        int next (int range)
        {
            state = state * 1664525u + 1013904223u;
            return range <= 0 ? 0 : (int) ((state >> 8) % (unsigned) range);
        }

        // Each value handed out depends on every earlier call on the same object. Changing the
        // order or number of next calls therefore changes all later output.
        unsigned state;
    };

    /** Base names first, then every base with each variant, until count names are found. */
    std::vector<std::string> makeNames (const std::vector<std::string>& bases, const std::vector<std::string>& variants,
                                        int count, std::set<std::string>& taken)
    {
        // words starts with an empty entry, so the first pass gives the bare base names. Later
        // passes append each variant in turn. For example, bases {Piano, Keys} with variant {Soft}
        // give Piano, Keys, Piano Soft, Keys Soft.
        std::vector<std::string> names;
        std::vector<std::string> words { "" };
        words.insert (words.end(), variants.begin(), variants.end());

        for (auto& word : words)
            for (auto& base : bases)
            {
                if ((int) names.size() >= count)
                    return names;

                auto name = word.empty() ? base : base + " " + word;

                // Names longer than 20 characters, or already in taken, are skipped. taken is
                // shared across calls, so names stay unique across all lines of one kind.
                if (name.size() <= 20 && taken.insert (name).second)
                    names.push_back (name);
            }

        // Thrown when every base and variant combination has been tried and fewer than count names
        // were found.
        if ((int) names.size() < count)
            throw std::runtime_error ("not enough names for " + bases.front());

        return names;
    }

    // One parsed description line. kind is the first word before the colon and fields are the
    // other words there. names is the comma list before '|', and lowerNames is the comma list
    // after it.
    struct Line
    {
        std::string kind;
        std::vector<std::string> fields;
        std::vector<std::string> names, lowerNames;
    };

    //==============================================================================
    const char* const synthParameters[] =
    {
        "Filter Cutoff", "Resonance", "Attack", "Decay", "Release", "Brightness", "Vibrato Depth",
        "Vibrato Rate", "Layer 2 Level", "Layer 3 Level", "Reverb Send", "Delay Send", "Tremolo Rate",
        "Drive", "Detune", "Glide Time", "Env Amount", "Stereo Width", "Hammer Noise", "Damper Noise",
        "String Reso", "Key Off Noise", "Tone", "Body", "Pick Position", "Breath Noise"
    };

    const char* const organParameters[] =
    {
        "Drawbar 16'", "Drawbar 5 1/3'", "Drawbar 8'", "Drawbar 4'", "Drawbar 2 2/3'", "Drawbar 2'",
        "Drawbar 1 3/5'", "Drawbar 1 1/3'", "Drawbar 1'", "Percussion", "Perc Decay", "Vibrato Chorus",
        "Key Click", "Rotor Speed", "Overdrive"
    };

    const char* const chainParameters[] = { "Wet/Dry", "Time", "Feedback", "Rate", "Depth", "Drive", "Tone", "Level" };

    // The controller numbers a table entry may be bound to. Each entry draws one of them.
    const int controllers[] = { 1, 2, 11, 14, 17, 18, 24, 25, 26, 27, 28, 29, 64, 85, 86, 87, 89, 90, 127 };

    // Builds one program from a Dice seeded with index + 1, so a given index always gives the same
    // program. The draws happen in a fixed order, so adding or moving a draw changes every field
    // drawn after it.
    ProgramSpec makeProgram (const std::string& name, int category, int subcategory, bool organ, int index,
                             const std::vector<int>& inserts, const std::vector<int>& aux1, const std::vector<int>& aux2)
    {
        Dice dice ((unsigned) index + 1);
        ProgramSpec p;
        p.name = name;
        p.category = category;
        p.subcategory = subcategory;
        p.organ = organ;
        // Level ranges from -10 to 10, and pan from 54 to 74.
        p.level = dice.next (21) - 10;
        p.pan = 54 + dice.next (21);
        // About one program in three gets no insert chain (0). When a list is empty, the
        // short-circuit skips its draws, which shifts every later draw.
        p.insertChain = inserts.empty() || dice.next (3) == 0 ? 0 : inserts[(size_t) dice.next ((int) inserts.size())];
        p.aux1Chain = aux1.empty() ? 0 : aux1[(size_t) dice.next ((int) aux1.size())];
        p.aux2Chain = aux2.empty() ? 0 : aux2[(size_t) dice.next ((int) aux2.size())];
        p.aux1Send = 20 + dice.next (60);
        p.aux2Send = dice.next (50);
        // The keywords are the first word of the name, or the whole name when it has no space.
        p.keywords = name.substr (0, name.find (' '));

        int descriptions, tableEntries;

        if (organ)
        {
            p.layers = 1;
            descriptions = 9 + dice.next (7);
            tableEntries = descriptions + dice.next (6);
        }
        else
        {
            p.layers = 1 + dice.next (8);

            // Indices 50, 147, 244 and so on get 32 layers. Indices 40, 129, 218 and so on get 31.
            // Where both rules match, 32 wins.
            if (index % 97 == 50)
                p.layers = 32;
            else if (index % 89 == 40)
                p.layers = 31;

            descriptions = 4 + dice.next (16);
            tableEntries = descriptions + dice.next (25);
        }

        // Program 0 is overridden after its draws, so the draws that follow run exactly as they
        // would for any other program.
        if (index == 0)
        {
            p.layers = 24;
            descriptions = 19;
            tableEntries = 41;
        }

        // Organ descriptions take the drawbar list in order. The others start the synth list at
        // the program's index, so neighbouring programs begin with different parameters.
        for (int d = 0; d < descriptions; ++d)
        {
            Description e;
            e.id = d + 1;
            // One default in four is -1, and the second draw happens only in the other cases.
            e.defaultValue = dice.next (4) == 0 ? -1 : dice.next (128);
            e.name = organ ? organParameters[d % (int) std::size (organParameters)]
                           : synthParameters[(d + index) % (int) std::size (synthParameters)];
            p.descriptions.push_back (e);
        }

        // A program's controls are the entries bound to a controller (sub systems 1-4, the first
        // entry of a controller): a description takes one of them at most, so that no control
        // name shows twice. An entry whose description has its control already takes the first
        // description without one, or goes to a layer insert when every description has one.
        std::set<int> takenControllers, boundIds;

        for (int t = 0; t < tableEntries; ++t)
        {
            TableEntry e;
            e.subSystem = organ ? 0 : dice.next (13);
            // Entries cycle through description ids 1 to descriptions. Every path gives at least 4
            // descriptions, so the max never changes the divisor.
            e.id = 1 + t % std::max (1, descriptions);
            e.value = dice.next (3) == 0 ? -1 : dice.next (128);
            e.controller = controllers[(size_t) dice.next ((int) std::size (controllers))];

            // Only entries in sub systems 1 to 4 whose controller is still unused can become
            // controls.
            if (e.subSystem >= 1 && e.subSystem <= 4 && takenControllers.count (e.controller) == 0)
            {
                // When e.id already has a control, the entry moves to the lowest id without one.
                // The loop stops as soon as e.id is free or every id has been tried.
                for (int id = 1; boundIds.count (e.id) != 0 && id <= descriptions; ++id)
                    if (boundIds.count (id) == 0)
                        e.id = id;

                // If every description already has a control, the entry moves to sub system 5 to
                // 12 instead (t = 10 gives 5 + 2 = 7), and its controller stays free for later
                // entries.
                if (boundIds.insert (e.id).second)
                    takenControllers.insert (e.controller);
                else
                    e.subSystem = 5 + t % 8;
            }

            p.table.push_back (e);
        }

        // Each program gets 8 to 31 trailer bytes.
        p.trailerBytes = 8 + dice.next (24);
        return p;
    }

    //==============================================================================
    struct ProgramSlot
    {
        // slot is 1-based: the program's position in the bank plus one.
        int slot, category, subcategory;
        std::string name;
    };

    /** Slots of the category (and subcategory, unless 0) whose names hold one of the words;
        all of the category's slots when the words find none.
    */
    std::vector<int> programsOfPart (const std::vector<ProgramSlot>& programs, int category, int subcategory,
                                     const std::vector<std::string>& words, const std::string& part)
    {
        // all gathers every slot of the category. named gathers those whose name contains any of
        // the words, using a case-sensitive substring search.
        std::vector<int> all, named;

        for (auto& p : programs)
        {
            if (p.category != category || (subcategory != 0 && p.subcategory != subcategory))
                continue;

            all.push_back (p.slot);

            for (auto& word : words)
                if (p.name.find (word) != std::string::npos)
                {
                    named.push_back (p.slot);
                    break;
                }
        }

        // An empty category, or words that match no name, is an error rather than an empty part.
        if (all.empty() || (! words.empty() && named.empty()))
            throw std::runtime_error ("no programs for part " + part);

        return words.empty() ? all : named;
    }

    //==============================================================================
    void writeFile (const std::string& path, const Bytes& bytes, std::size_t from, std::size_t size)
    {
        // Writes bytes from from to from + size, replacing any existing file. The stream check
        // after the write catches both a failed open and a failed write.
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (bytes.data() + from), (std::streamsize) size);

        if (! out)
            throw std::runtime_error ("cannot write " + path);
    }
}

int main (int argc, char** argv)
{
    // Takes exactly the description file and the output folder. Returns 2 for wrong usage, 1 for
    // any error thrown below and 0 on success.
    if (argc != 3)
    {
        std::cerr << "usage: nv8bankgen <description> <output folder>\n";
        return 2;
    }

    try
    {
        std::ifstream in (argv[1]);

        if (! in)
            throw std::runtime_error (std::string ("cannot read ") + argv[1]);

        std::vector<std::string> variants, fxVariants;
        std::vector<Line> lines;

        for (std::string text; std::getline (in, text);)
        {
            // Everything from '#' onwards is a comment, and blank lines are skipped.
            text = trim (text.substr (0, text.find ('#')));

            if (text.empty())
                continue;

            auto colon = text.find (':');

            if (colon == std::string::npos)
                throw std::runtime_error ("no ':' in line: " + text);

            auto head = split (text.substr (0, colon), ' ');
            auto tail = text.substr (colon + 1);

            // variants and fxvariants set the suffix lists for program and chain names. A later
            // line of the same kind replaces an earlier one. Lines are used only after the whole
            // file is read, so these lists apply wherever they appear.
            if (head.size() == 1 && head[0] == "variants")
                variants = split (tail, ',');
            else if (head.size() == 1 && head[0] == "fxvariants")
                fxVariants = split (tail, ',');
            else
            {
                Line line;
                line.kind = head.at (0);
                line.fields.assign (head.begin() + 1, head.end());
                auto parts = split (tail, '|');
                // parts.at(0) throws when only blanks and '|' follow the colon.
                line.names = split (parts.at (0), ',');

                if (parts.size() > 1)
                    line.lowerNames = split (parts[1], ',');

                lines.push_back (line);
            }
        }

        // FX chains first: programs refer to them by slot.
        std::set<std::string> taken;
        // Chain records in file order. A chain's slot is its index plus one.
        std::vector<Bytes> chains;
        std::vector<int> inserts, aux1, aux2;

        for (auto& line : lines)
        {
            if (line.kind != "fxchain")
                continue;

            // The fields are the role (aux1, aux2, or anything else for insert), effect ids joined
            // by '+', and how many chains this line makes.
            auto& role = line.fields.at (0);
            std::vector<EffectSpec> effects;

            for (auto& id : split (line.fields.at (1), '+'))
                effects.push_back ({ std::stoi (id), 8 });

            for (auto& name : makeNames (line.names, fxVariants, std::stoi (line.fields.at (2)), taken))
            {
                auto index = (int) chains.size();
                // The seed offset keeps chain draws apart from those of programs and setups.
                Dice dice ((unsigned) index + 7001);
                FxChainSpec chain;
                chain.name = name;
                chain.effects = effects;

                for (auto& e : chain.effects)
                    e.words = 12 + dice.next (60);

                // Chain 0 gets one description and the others one to four. The first description
                // is always Wet/Dry, and later ones are shifted by the chain index.
                auto count = index == 0 ? 1 : 1 + dice.next (4);

                for (int d = 0; d < count; ++d)
                    chain.descriptions.push_back ({ 100 + d, -1, chainParameters[(d + (d > 0 ? index : 0)) % 8] });

                chains.push_back (makeFxChainRecord (chain));
                // The slot is counted after push_back, so the first chain is slot 1, matching the
                // 0 that means no chain.
                auto slot = (int) chains.size();
                (role == "aux1" ? aux1 : role == "aux2" ? aux2 : inserts).push_back (slot);
            }
        }

        // Program names only need to be unique among programs, not against chain names.
        taken.clear();
        std::vector<Bytes> programs;
        // Slots are grouped by category, for categories 0 to 11 only. Programs of other categories
        // are still written but are never drawn for setup zones 3 to 5.
        std::vector<int> programSlotsOfCategory[12];
        std::vector<ProgramSlot> programSlots;

        for (auto& line : lines)
        {
            if (line.kind != "program")
                continue;

            auto category = std::stoi (line.fields.at (0));
            auto subcategory = std::stoi (line.fields.at (1));
            auto organ = line.fields.at (2) == "organ";

            for (auto& name : makeNames (line.names, variants, std::stoi (line.fields.at (3)), taken))
            {
                auto index = (int) programs.size();
                // index is the size before push_back, so the program seed is index + 1, and the
                // stored slot below is index + 1 as well.
                programs.push_back (makeProgramRecord (makeProgram (name, category, subcategory, organ, index,
                                                                    inserts, aux1, aux2)));

                if (category >= 0 && category < 12)
                    programSlotsOfCategory[category].push_back ((int) programs.size());

                programSlots.push_back ({ (int) programs.size(), category, subcategory, name });
            }
        }

        // The programs a multi's part plays: "part <category> <subcategory> : parts | words".
        std::map<std::string, std::vector<int>> partPrograms;

        // Each part name maps to its program slots. A part named on two lines keeps the later
        // list.
        for (auto& line : lines)
            if (line.kind == "part")
                for (auto& part : line.names)
                    partPrograms[part] = programsOfPart (programSlots, std::stoi (line.fields.at (0)),
                                                         std::stoi (line.fields.at (1)), line.lowerNames, part);

        // An unknown part name ends the run with an error, not with an empty pool.
        auto programsOf = [&partPrograms] (const std::string& part) -> const std::vector<int>&
        {
            auto found = partPrograms.find (part);

            if (found == partPrograms.end())
                throw std::runtime_error ("no part line for " + part);

            return found->second;
        };

        // Setup names only need to be unique among setups.
        taken.clear();
        std::vector<Bytes> setups;

        for (auto& line : lines)
        {
            if (line.kind != "setup")
                continue;

            // wanted is the total number of setups after this line, counting those of earlier
            // lines, not how many this line adds.
            auto wanted = std::stoi (line.fields.at (0));

            // Split setups (upper/lower) come before layered ones (upper+lower). Pairs of the same
            // part, names longer than 20 characters and repeated names are skipped.
            for (auto layer : { false, true })
                for (auto& upper : line.names)
                    for (auto& lower : line.lowerNames)
                    {
                        auto name = upper + (layer ? "+" : "/") + lower;

                        if ((int) setups.size() >= wanted || upper == lower || name.size() > 20 || ! taken.insert (name).second)
                            continue;

                        auto index = (int) setups.size();
                        Dice dice ((unsigned) index + 90001);
                        SetupSpec setup;
                        setup.name = name;
                        setup.tempo = 80 + dice.next (80);
                        // The split key is 48 to 60, and the lower zone ends one key below it.
                        auto splitKey = 48 + dice.next (13);

                        // Zone 1 plays the upper part, zone 2 the lower one; zones 3-5 are off.
                        for (int z = 0; z < 5; ++z)
                        {
                            ZoneSpec zone;
                            // Zones 3 to 5 draw from category 1 + (index + 3z) mod 11, so only
                            // categories 1 to 11. For example, setup 0 with z = 2 uses category 7.
                            auto& pool = z == 0 ? programsOf (upper)
                                       : z == 1 ? programsOf (lower)
                                                : programSlotsOfCategory[1 + (index + z * 3) % 11];
                            // An empty pool gives program 1 without a draw.
                            zone.program = pool.empty() ? 1 : pool[(size_t) dice.next ((int) pool.size())];
                            zone.channel = z;
                            // The two played zones get status 2 and the rest get 1.
                            zone.status = z < 2 ? 2 : 1;
                            zone.level = 70 + dice.next (58);
                            // Split: zone 1 covers splitKey to 108 and zone 2 covers 21 to
                            // splitKey - 1. Layered: both cover 0 to 108, as do zones 3 to 5 in
                            // either case.
                            zone.lowKey = (layer || z != 1) ? 0 : 21;
                            zone.highKey = (! layer && z == 1) ? splitKey - 1 : 108;

                            if (! layer && z == 0)
                                zone.lowKey = splitKey;

                            zone.listOneCount = dice.next (5) == 0 ? 25 : 28;
                            zone.listTwoCount = dice.next (5) == 0 ? 30 : 46;
                            setup.zones.push_back (zone);
                        }

                        setup.trailerBytes = 200 + dice.next (400);
                        setups.push_back (makeSetupRecord (setup));
                    }

            // Checked once per line, after both passes, against the running total.
            if ((int) setups.size() < wanted)
                throw std::runtime_error ("not enough setup names");
        }

        // Writes the records in slot order, then pads with empty slots up to the given slot count.
        auto writeBank = [] (int type, const std::vector<Bytes>& records, int slots)
        {
            BankImageWriter writer (type);

            for (auto& r : records)
                writer.addSlot (r);

            writer.addEmptySlots (slots - writer.getSlotsWritten());
            return writer.finish();
        };

        std::string folder = argv[2];
        auto programImage = writeBank (ObjectType::program, programs, 8192);
        auto chainImage = writeBank (ObjectType::fxChain, chains, 8192);
        // The setup bank has 8191 slots, while the program and chain banks have 8192.
        auto setupImage = writeBank (ObjectType::multi, setups, 8191);

        writeFile (folder + "/programs.bin", programImage, 0, programImage.size());
        writeFile (folder + "/fxchains.bin", chainImage, 0, chainImage.size());

        // The setup image is carried in two pieces, cut inside a record.
        auto cut = setupImage.size() / 2;
        // The cut falls at half the byte length, wherever that lands. Joining the two files gives
        // back the whole image.
        writeFile (folder + "/setups_a.bin", setupImage, 0, cut);
        writeFile (folder + "/setups_b.bin", setupImage, cut, setupImage.size() - cut);

        // The counts are the records made from the description, not the empty padding slots.
        std::printf ("programs: %zu used, %zu bytes; FX chains: %zu used, %zu bytes; setups: %zu used, %zu bytes\n",
                     programs.size(), programImage.size(), chains.size(), chainImage.size(),
                     setups.size(), setupImage.size());
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "nv8bankgen: " << e.what() << "\n";
        return 1;
    }
}
