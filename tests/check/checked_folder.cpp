/*
 * Builds the small game folder in the constructor: a 16-row map of 18 cells, a 22-line style,
 * keyed pictures for both creatures and the exit button, a WAV file for every sound, and lastly
 * the text files. Tests edit the public line vectors and call writeTexts again, which rewrites
 * every text file from them. reported runs the checker over the folder and formats each problem as
 * a printed line. WaveOf builds the WAV bytes that the sound cases vary.
 */
#include "check/checked_folder.h"

#include "check/game_check.h"

CheckedFolder::CheckedFolder()
{
    // Rows 1 and 2 begin with three cells of 2, and rows 15 and 16 end with three cells of 3, the
    // code the checker names as the second player's land; every other cell is 1.
    for (int row = 0; row < 16; ++row)
        map.push_back(row < 2     ? "222111111111111111"
                      : row >= 14 ? "111111111111111333"
                                  : "111111111111111111");
    style = {"MultiplierSet=1",
             "MultiplierNormal=1",
             "WindowX=1024",
             "WindowY=768",
             "StartX=40",
             "SizeX=40",
             "HoleX=5",
             "StartY=40",
             "SizeY=40",
             "HoleY=3",
             "LocationBookX=200",
             "LocationBookY=100",
             "LocationBookBLX=10",
             "LocationBookBLY=400",
             "LocationButtonExitX=900",
             "LocationButtonExitY=700",
             "LocationButtonExitW=100",
             "LocationButtonExitH=40",
             "LocationButtonExitGlyph=buttons\\exit",
             "LocationButtonExitNumberGlyph=4",
             "LocationL1Name=Century Gothic",
             "LocationColorPossible=255"};
    for (const char* name : {"Goblin", "Wolf"})
        writeKeyedPicture(std::string("pic/mon/") + name + ".bmp", {40, 40}, QColor(200, 40, 40));
    writeKeyedPicture("Styles/T/buttons/exit.bmp", {32, 8}, QColor(40, 40, 200));
    for (Sound sound : AllSounds())
        write("sound/" + SoundFileName(sound), WaveOf(1, 16, "\x01\x00\xff\xff"));
    writeTexts();
}

std::string WaveOf(int format, int bits, const std::string& data)
{
    // Writes value in the given number of bytes, low byte first, as WAV headers store numbers;
    // e.g. 16 in 4 bytes gives 0x10 followed by three zero bytes.
    const auto little = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        return out;
    };
    const std::uint32_t rate = 22050;
    // The RIFF size counts everything after its own field: 36 header bytes plus the data. The file
    // is mono, so the byte rate is rate x bits / 8 (44100 for 16 bits) and a block is bits / 8
    // bytes.
    return "RIFF" + little(36 + data.size(), 4) + "WAVEfmt " + little(16, 4) + little(format, 2) + little(1, 2) +
           little(rate, 4) + little(rate * bits / 8, 4) + little(bits / 8, 2) + little(bits, 2) + "data" +
           little(data.size(), 4) + data;
}

void CheckedFolder::writeTexts() const
{
    // Every line, the last one included, ends in CR LF; an empty vector writes an empty file.
    const auto text = [](const std::vector<std::string>& lines) {
        std::string joined;
        for (const std::string& line : lines)
            joined += line + "\r\n";
        return joined;
    };
    write("parameters.par", text(parameters));
    write("map/field.map", text(map));
    write("data/mon.myp", text(monsters));
    write("Data/CREATE.myp", text(creatures));
    write("Data/SPELL.myp", text(spells));
    write("Styles/T/Size.txt", text(style));
}

std::vector<std::string> CheckedFolder::reported() const
{
    std::vector<std::string> lines;
    for (const Problem& problem : CheckGameFolder(base()))
        lines.push_back(FormatProblem(problem).toStdString());
    return lines;
}
