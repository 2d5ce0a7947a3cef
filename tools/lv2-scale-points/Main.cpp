// Puts the named points of the LV2 parameters at the values they name.
//
// JUCE 7.0.5's generator writes a parameter's range in real values (0 to 3
// for a choice of four) but its i-th named point (lv2:scalePoint) of n at
// i / (n - 1), a normalised value; hosts send and receive real values, so a
// host that offers the names would send the wrong one. The generator spaces
// the points evenly over the range and names them in order, so the i-th of n
// belongs at minimum + (maximum - minimum) * i / (n - 1). Every value is
// computed from the point's place, never from what the file holds, so a
// second run changes nothing. The file is rewritten only when it changes.
//
// Standard C++ only: it runs as a build step right after the generator.

#include <ToolArguments.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <locale>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* usage = "usage: zvr_lv2_scale_points <dsp.ttl>\n";

std::optional<double> numberAfter (const std::string& statement, const std::regex& pattern)
{
    std::smatch match;

    if (! std::regex_search (statement, match, pattern))
        return std::nullopt;

    std::istringstream text (match[1].str());
    text.imbue (std::locale::classic());
    double value = 0.0;
    return (text >> value) ? std::optional<double> (value) : std::nullopt;
}

std::string numberText (double value)
{
    std::ostringstream text;
    text.imbue (std::locale::classic());
    text.precision (9);
    text << value;
    return text.str();
}

// One statement of the generator's output (a subject and its properties, up
// to the blank line after it).
std::string placePoints (const std::string& statement)
{
    static const std::regex parameter (R"(\ba lv2:Parameter\b)");
    static const std::regex minimum (R"(lv2:minimum\s+([-+0-9.eE]+))");
    static const std::regex maximum (R"(lv2:maximum\s+([-+0-9.eE]+))");
    static const std::regex pointValue (R"((rdf:value\s+)([-+0-9.eE]+))");

    if (! std::regex_search (statement, parameter))
        return statement;

    const auto low = numberAfter (statement, minimum);
    const auto high = numberAfter (statement, maximum);
    const auto count = std::distance (std::sregex_iterator (statement.begin(), statement.end(), pointValue), std::sregex_iterator());

    if (! low || ! high || count < 2)
        return statement;

    std::string placed;
    long index = 0;
    auto rest = statement.cbegin();

    for (std::sregex_iterator it (statement.begin(), statement.end(), pointValue), end; it != end; ++it, ++index)
    {
        const auto& match = *it;
        placed.append (rest, match[2].first);
        placed += numberText (*low + (*high - *low) * (double) index / (double) (count - 1));
        rest = match[2].second;
    }

    placed.append (rest, statement.cend());
    return placed;
}

std::string placeAllPoints (const std::string& turtle)
{
    std::string placed;
    std::string::size_type start = 0;

    while (start < turtle.size())
    {
        const auto blank = turtle.find ("\n\n", start);
        const auto end = blank == std::string::npos ? turtle.size() : blank + 2;
        placed += placePoints (turtle.substr (start, end - start));
        start = end;
    }

    return placed;
}
} // namespace

int main (int argc, char** argv)
{
    if (const auto answered = tools::answerHelpOrUnknownOption (argc, argv, usage))
        return *answered;

    if (argc != 2)
    {
        std::cerr << usage;
        return 2;
    }

    const std::string path = argv[1];
    std::ifstream in (path, std::ios::binary);

    if (! in)
    {
        std::cerr << "cannot read " << path << "\n";
        return 1;
    }

    std::ostringstream contents;
    contents << in.rdbuf();
    in.close();

    const auto turtle = contents.str();
    const auto placed = placeAllPoints (turtle);

    if (placed == turtle)
        return 0;

    // Written beside it and renamed over it: an interrupted build never
    // leaves half a file in the bundle.
    const auto temporary = path + ".tmp";
    std::ofstream out (temporary, std::ios::binary | std::ios::trunc);
    out << placed;
    out.close();

    if (! out || std::rename (temporary.c_str(), path.c_str()) != 0)
    {
        std::remove (temporary.c_str());
        std::cerr << "cannot write " << path << "\n";
        return 1;
    }

    return 0;
}
