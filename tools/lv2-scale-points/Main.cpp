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

#include <algorithm>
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

// The text with every quoted string, address (<...>) and comment blanked:
// each of their characters, line breaks included, becomes a space, so the
// text keeps its length and the patterns below see only the file's own
// statements. A label may say anything ("Mode rdf:value 9 lv2:minimum 7"),
// and a long string may hold a blank line.
std::string statementsOnly (const std::string& turtle)
{
    auto plain = turtle;
    const auto size = turtle.size();
    const auto blank = [&plain, size] (std::string::size_type from, std::string::size_type to)
    {
        for (auto i = from; i < std::min (to, size); ++i)
            plain[i] = ' ';
    };

    std::string::size_type i = 0;

    while (i < size)
    {
        const auto c = turtle[i];

        if (c == '\\')
        {
            i += 2; // an escaped character of a name
        }
        else if (c == '#')
        {
            const auto end = std::min (turtle.find ('\n', i), size);
            blank (i, end);
            i = end;
        }
        else if (c == '<')
        {
            const auto close = turtle.find ('>', i);
            const auto end = close == std::string::npos ? size : close + 1;
            blank (i, end);
            i = end;
        }
        else if (c == '"' || c == '\'')
        {
            // A long string (three quotes) ends at the last of a run of three
            // or more quotes, since it may end with one or two of its own; a
            // short one at its quote, or at the line's end, which it cannot
            // hold.
            const bool isLong = turtle.compare (i, 3, std::string (3, c)) == 0;
            auto j = i + (isLong ? 3 : 1);
            auto end = size;

            while (j < size)
            {
                if (turtle[j] == '\\')
                {
                    j += 2;
                }
                else if (turtle[j] == c && (! isLong || turtle.compare (j, 3, std::string (3, c)) == 0))
                {
                    while (isLong && j + 3 < size && turtle[j + 3] == c)
                        ++j;

                    end = j + (isLong ? 3 : 1);
                    break;
                }
                else if (! isLong && turtle[j] == '\n')
                {
                    end = j;
                    break;
                }
                else
                {
                    ++j;
                }
            }

            blank (i, end);
            i = end;
        }
        else
        {
            ++i;
        }
    }

    return plain;
}

// One statement of the generator's output (a subject and its properties, up
// to the blank line after it), and the same with its quoted text blanked,
// where the patterns look.
std::string placePoints (const std::string& statement, const std::string& plain)
{
    static const std::regex parameter (R"(\ba lv2:Parameter\b)");
    static const std::regex minimum (R"(lv2:minimum\s+([-+0-9.eE]+))");
    static const std::regex maximum (R"(lv2:maximum\s+([-+0-9.eE]+))");
    static const std::regex pointValue (R"((rdf:value\s+)([-+0-9.eE]+))");

    if (! std::regex_search (plain, parameter))
        return statement;

    const auto low = numberAfter (plain, minimum);
    const auto high = numberAfter (plain, maximum);
    const auto count = std::distance (std::sregex_iterator (plain.begin(), plain.end(), pointValue), std::sregex_iterator());

    if (! low || ! high || count < 2)
        return statement;

    std::string placed;
    long index = 0;
    std::string::size_type rest = 0;

    for (std::sregex_iterator it (plain.begin(), plain.end(), pointValue), end; it != end; ++it, ++index)
    {
        const auto& match = *it;
        const auto valueStart = (std::string::size_type) match.position (2);
        placed.append (statement, rest, valueStart - rest);
        placed += numberText (*low + (*high - *low) * (double) index / (double) (count - 1));
        rest = valueStart + (std::string::size_type) match.length (2);
    }

    placed.append (statement, rest, std::string::npos);
    return placed;
}

std::string placeAllPoints (const std::string& turtle)
{
    const auto plain = statementsOnly (turtle);
    std::string placed;
    std::string::size_type start = 0;

    while (start < turtle.size())
    {
        const auto blank = plain.find ("\n\n", start);
        const auto end = blank == std::string::npos ? turtle.size() : blank + 2;
        placed += placePoints (turtle.substr (start, end - start), plain.substr (start, end - start));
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
