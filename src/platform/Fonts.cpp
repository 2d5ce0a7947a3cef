#include "Fonts.h"

#if ! JUCE_MAC
    #include "platform/FontFiles.h"

    #include <juce_gui_basics/juce_gui_basics.h>

    #include <ft2build.h>
    #include FT_FREETYPE_H
    #include FT_TRUETYPE_TABLES_H

    #include <algorithm>
    #include <bitset>
    #include <map>
    #include <mutex>
    #include <tuple>
    #include <utility>
#endif

#include <cstring>

namespace platform
{
namespace
{
struct Row
{
    const char* family;
    const char* style;
    const char* substitute;
    const char* fileName; // the embedded file, found by its original name
};

const Row rows[] = {
#include "platform/FontSubstitutes.inc"
};

#if ! JUCE_MAC
const char* embeddedBytes (const char* fileName, int& size)
{
    for (int i = 0; i < FontFiles::namedResourceListSize; ++i)
        if (std::strcmp (FontFiles::originalFilenames[i], fileName) == 0)
            return FontFiles::getNamedResource (FontFiles::namedResourceList[i], size);

    size = 0;
    return nullptr;
}

//==============================================================================
// The characters a face has, as ascending runs of code points. A face drawn
// by the framework gives every character it lacks its stand-in glyph (often
// blank) as if it had it, so which characters a face really has is read from
// its character map here.
class Coverage
{
public:
    bool has (juce::juce_wchar c) const noexcept
    {
        if ((juce::uint32) c < firstCharacters.size())
            return firstCharacters[(size_t) c];

        const auto code = (FT_ULong) c;
        const auto after = std::upper_bound (runs.begin(), runs.end(), code, [] (FT_ULong value, const Run& run)
                                             { return value < run.first; });
        return after != runs.begin() && code <= std::prev (after)->second;
    }

    static Coverage of (FT_Face face)
    {
        Coverage coverage;

        if (face == nullptr || FT_Select_Charmap (face, FT_ENCODING_UNICODE) != 0)
            return coverage; // no Unicode map: no character can be told from another

        FT_UInt glyph = 0;

        for (auto code = FT_Get_First_Char (face, &glyph); glyph != 0; code = FT_Get_Next_Char (face, code, &glyph))
        {
            if (! coverage.runs.empty() && coverage.runs.back().second + 1 == code)
                coverage.runs.back().second = code;
            else
                coverage.runs.push_back ({ code, code });

            if (code < coverage.firstCharacters.size())
                coverage.firstCharacters[(size_t) code] = true;
        }

        return coverage;
    }

private:
    using Run = std::pair<FT_ULong, FT_ULong>; // first and last code point
    std::vector<Run> runs;
    std::bitset<256> firstCharacters; // Latin-1, looked up without a search
};

// A FreeType library of its own for one piece of work, so that no FreeType
// state is shared between threads.
struct FreeTypeLibrary
{
    FreeTypeLibrary()
    {
        if (FT_Init_FreeType (&library) != 0)
            library = nullptr;
    }

    ~FreeTypeLibrary()
    {
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    FreeTypeLibrary (const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator= (const FreeTypeLibrary&) = delete;

    FT_Library library = nullptr;
};

// One face opened with FreeType, closed when it goes.
struct FreeTypeFace
{
    FreeTypeFace (FT_Library library, const void* bytes, size_t size)
    {
        if (library == nullptr || FT_New_Memory_Face (library, (const FT_Byte*) bytes, (FT_Long) size, 0, &face) != 0)
            face = nullptr;
    }

    FreeTypeFace (FT_Library library, const juce::File& file)
    {
        if (library == nullptr || FT_New_Face (library, file.getFullPathName().toRawUTF8(), 0, &face) != 0)
            face = nullptr;
    }

    ~FreeTypeFace()
    {
        if (face != nullptr)
            FT_Done_Face (face);
    }

    FreeTypeFace (const FreeTypeFace&) = delete;
    FreeTypeFace& operator= (const FreeTypeFace&) = delete;

    FT_Face face = nullptr;
};

Coverage coverageOf (const void* bytes, size_t size)
{
    FreeTypeLibrary library;
    FreeTypeFace face (library.library, bytes, size);
    return Coverage::of (face.face);
}

// The height of the face's capitals as a part of the font's height, which the
// framework takes as the face's ascender less its descender (in font units,
// as its outlines). The top of an "H" is what is drawn; a face without one
// may still declare its capital height.
float capitalHeightIn (FT_Face face)
{
    if (face == nullptr || face->ascender - face->descender <= 0)
        return 0.0f;

    const auto height = (float) (face->ascender - face->descender);
    const auto h = FT_Get_Char_Index (face, 'H');

    if (h != 0 && FT_Load_Glyph (face, h, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) == 0
        && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->metrics.horiBearingY > 0)
        return (float) face->glyph->metrics.horiBearingY / height;

    if (const auto* os2 = static_cast<const TT_OS2*> (FT_Get_Sfnt_Table (face, FT_SFNT_OS2)); os2 != nullptr && os2->version >= 2 && os2->version != 0xffff && os2->sCapHeight > 0)
        return (float) os2->sCapHeight / height;

    return 0.0f;
}

bool isBoldStyle (const juce::String& style)
{
    for (const auto* word : { "Bold", "Heavy", "Black", "Semibold", "Demi" })
        if (style.containsIgnoreCase (word))
            return true;

    return false;
}

//==============================================================================
// The machine's own fonts, as the stand-ins for characters a face lacks. They
// are listed once, when a character first needs one; which characters a face
// has is read when a search first reaches it, and the face the framework
// draws is made when it is first chosen. Text is drawn on the message thread
// only, never on the audio thread; the lock is for any other drawing thread.
class MachineFaces : private juce::DeletedAtShutdown
{
public:
    ~MachineFaces() override { clearSingletonInstance(); }

    // The face that stands in for `c` beside a face of that weight: the first
    // face of the machine that has it, sans-serif faces first, then upright,
    // then those of the same weight, then plain styles. Null when no face has it.
    juce::Typeface::Ptr faceFor (juce::juce_wchar c, bool bold)
    {
        const std::lock_guard<std::mutex> hold (lock);
        const auto key = std::make_pair (c, bold);

        if (const auto known = chosen.find (key); known != chosen.end())
            return known->second;

        juce::Typeface::Ptr face;

        for (auto index : order (bold))
        {
            auto& candidate = faces[index];

            if (! candidate.coverageRead)
            {
                FreeTypeLibrary library;
                FreeTypeFace opened (library.library, candidate.file);
                candidate.coverage = Coverage::of (opened.face);
                candidate.coverageRead = true;
            }

            if (candidate.coverage.has (c) && (face = typefaceOf (candidate)) != nullptr)
                break;
        }

        chosen[key] = face;
        return face;
    }

    float capitalHeightOf (const juce::Typeface& face)
    {
        const std::lock_guard<std::mutex> hold (lock);
        const auto known = capitalHeights.find (&face);
        return known != capitalHeights.end() ? known->second : 0.0f;
    }

    // What the machine's face of that family and style has; null when the
    // machine has no such face.
    std::unique_ptr<Coverage> coverageOfFace (const juce::String& family, const juce::String& style)
    {
        const std::lock_guard<std::mutex> hold (lock);
        list();

        for (auto& candidate : faces)
        {
            if (candidate.family == family && candidate.style.equalsIgnoreCase (style))
            {
                FreeTypeLibrary library;
                FreeTypeFace opened (library.library, candidate.file);
                return std::make_unique<Coverage> (Coverage::of (opened.face));
            }
        }

        return nullptr;
    }

    JUCE_DECLARE_SINGLETON (MachineFaces, false)

private:
    struct Candidate
    {
        juce::File file;
        juce::String family, style;
        bool sans = false, italic = false, bold = false, plain = false;
        bool coverageRead = false;
        Coverage coverage;
        bool made = false;
        juce::Typeface::Ptr typeface;
    };

    std::mutex lock;
    bool listed = false;
    std::vector<Candidate> faces;
    std::vector<size_t> orders[2]; // candidate indexes for a light and a bold face
    std::map<std::pair<juce::juce_wchar, bool>, juce::Typeface::Ptr> chosen;
    std::map<const juce::Typeface*, float> capitalHeights; // of the faces made, which live as long as this

    // The folders the framework lists fonts from: JUCE_FONT_PATH when set,
    // else the system's, the local and the user's font folders.
    static juce::StringArray folders()
    {
        juce::StringArray found;
        found.addTokens (juce::SystemStats::getEnvironmentVariable ("JUCE_FONT_PATH", {}), ";,", "");
        found.removeEmptyStrings();

        if (found.isEmpty())
        {
            auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {}).trim();

            if (dataHome.isEmpty())
                dataHome = "~/.local/share";

            found = { "/usr/share/fonts", "/usr/local/share/fonts", juce::File (dataHome).getChildFile ("fonts").getFullPathName(), "~/.fonts" };
        }

        return found;
    }

    void list()
    {
        if (listed)
            return;

        listed = true;
        juce::Array<juce::File> files;

        for (const auto& folder : folders())
        {
            const juce::File root (folder);

            if (root.isDirectory())
                for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles))
                    if (entry.getFile().hasFileExtension ("ttf;otf;ttc"))
                        files.add (entry.getFile());
        }

        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
                   { return a.getFullPathName() < b.getFullPathName(); });

        FreeTypeLibrary library;

        for (const auto& file : files)
        {
            FreeTypeFace opened (library.library, file);

            if (opened.face == nullptr || (opened.face->face_flags & FT_FACE_FLAG_SCALABLE) == 0 || opened.face->family_name == nullptr)
                continue;

            Candidate candidate;
            candidate.file = file;
            candidate.family = juce::String::fromUTF8 (opened.face->family_name);
            candidate.style = juce::String::fromUTF8 (opened.face->style_name != nullptr ? opened.face->style_name : "");
            candidate.sans = candidate.family.containsIgnoreCase ("Sans") && ! candidate.family.containsIgnoreCase ("Mono");
            candidate.italic = (opened.face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
            candidate.bold = isBoldStyle (candidate.style) || (opened.face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
            candidate.plain = juce::StringArray { "Regular", "Book", "Roman", "Medium", "Bold" }.contains (candidate.style);
            faces.push_back (std::move (candidate));
        }

        for (const bool bold : { false, true })
        {
            auto& indexes = orders[bold ? 1 : 0];

            for (size_t i = 0; i < faces.size(); ++i)
                indexes.push_back (i);

            std::stable_sort (indexes.begin(), indexes.end(), [&] (size_t a, size_t b)
                              {
                                  const auto rank = [&] (const Candidate& f)
                                  { return std::make_tuple (! f.sans, f.italic, f.bold != bold, ! f.plain); };
                                  return rank (faces[a]) < rank (faces[b]); });
        }
    }

    const std::vector<size_t>& order (bool bold)
    {
        list();
        return orders[bold ? 1 : 0];
    }

    // The framework makes a face from a font file's bytes as it does from the
    // embedded ones, so the face drawn is the one whose characters were read.
    juce::Typeface::Ptr typefaceOf (Candidate& candidate)
    {
        if (! candidate.made)
        {
            candidate.made = true;
            juce::MemoryBlock bytes;

            if (candidate.file.loadFileAsData (bytes))
                candidate.typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());

            if (candidate.typeface != nullptr && candidate.typeface->getName().isEmpty())
                candidate.typeface = nullptr;

            if (candidate.typeface != nullptr)
            {
                FreeTypeLibrary library;
                FreeTypeFace opened (library.library, bytes.getData(), bytes.getSize());
                capitalHeights[candidate.typeface.get()] = capitalHeightIn (opened.face);
            }
        }

        return candidate.typeface;
    }
};

JUCE_IMPLEMENT_SINGLETON (MachineFaces)

//==============================================================================
// A face that draws what its own face has and every other character in a
// face of the machine that has it. Characters of its own face keep that
// face's glyph numbers (the framework numbers glyphs by character), its
// widths, kerning and hinting; a stand-in's glyph numbers lie above every
// character, so that the renderer, which keeps glyphs by font and glyph
// number, never mixes the two. Ascent and descent stay those of its own face,
// so lines of text sit where they did; a stand-in is drawn on the same
// baseline at its own face's proportions.
class FallbackTypeface : public juce::Typeface
{
public:
    FallbackTypeface (juce::Typeface::Ptr ownFace, Coverage ownCoverage)
        : juce::Typeface (ownFace->getName(), ownFace->getStyle())
        , own (std::move (ownFace))
        , coverage (std::move (ownCoverage))
        , bold (isBoldStyle (getStyle()))
    {
    }

    float getAscent() const override { return own->getAscent(); }
    float getDescent() const override { return own->getDescent(); }
    float getHeightToPointsFactor() const override { return own->getHeightToPointsFactor(); }
    bool isSuitableForFont (const juce::Font& f) const override { return own->isSuitableForFont (f); }
    bool isHinted() const override { return own->isHinted(); }

    float getStringWidth (const juce::String& text) override
    {
        if (ownFaceHasAll (text))
            return own->getStringWidth (text);

        auto width = 0.0f;
        forEachRun (text, [&] (juce::Typeface& face, const juce::String& run, bool)
                    { width += face.getStringWidth (run); });
        return width;
    }

    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        if (ownFaceHasAll (text))
        {
            own->getGlyphPositions (text, glyphs, xOffsets);
            return;
        }

        xOffsets.add (0.0f);
        auto x = 0.0f;

        forEachRun (text, [&] (juce::Typeface& face, const juce::String& run, bool standIn)
                    {
                        juce::Array<int> runGlyphs;
                        juce::Array<float> runOffsets;
                        face.getGlyphPositions (run, runGlyphs, runOffsets);

                        for (int i = 0; i < runGlyphs.size(); ++i)
                        {
                            const auto glyph = runGlyphs.getUnchecked (i);
                            glyphs.add (standIn && glyph > 0 ? standInGlyphs + glyph : glyph);
                            xOffsets.add (x + runOffsets[i + 1]);
                        }

                        x += runOffsets.getLast(); });
    }

    bool getOutlineForGlyph (int glyph, juce::Path& path) override
    {
        if (auto standIn = standInForGlyph (glyph))
            return standIn->getOutlineForGlyph (glyph - standInGlyphs, path);

        return own->getOutlineForGlyph (glyph, path);
    }

    juce::EdgeTable* getEdgeTableForGlyph (int glyph, const juce::AffineTransform& transform, float fontHeight) override
    {
        if (auto standIn = standInForGlyph (glyph))
            return standIn->getEdgeTableForGlyph (glyph - standInGlyphs, transform, fontHeight);

        return own->getEdgeTableForGlyph (glyph, transform, fontHeight);
    }

private:
    // Above the last Unicode character, so no face's own glyph number.
    static constexpr int standInGlyphs = 0x200000;

    juce::Typeface::Ptr own;
    const Coverage coverage;
    const bool bold;
    std::mutex lock;
    std::map<juce::juce_wchar, juce::Typeface::Ptr> standIns;

    juce::Typeface::Ptr standInFor (juce::juce_wchar c)
    {
        const std::lock_guard<std::mutex> hold (lock);
        const auto known = standIns.find (c);

        if (known != standIns.end())
            return known->second;

        auto face = MachineFaces::getInstance()->faceFor (c, bold);
        standIns[c] = face;
        return face;
    }

    juce::Typeface::Ptr standInForGlyph (int glyph)
    {
        return glyph >= standInGlyphs ? standInFor ((juce::juce_wchar) (glyph - standInGlyphs)) : nullptr;
    }

    // Mostly so: then the text goes to the own face as it is.
    bool ownFaceHasAll (const juce::String& text) const noexcept
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
            if (! coverage.has (p.getAndAdvance()))
                return false;

        return true;
    }

    // Calls back for each run of characters one face draws, in order, with
    // that face and whether it stands in. A character no face has stays with
    // the own face, which draws its stand-in glyph as before.
    template <typename Callback>
    void forEachRun (const juce::String& text, Callback&& callback)
    {
        juce::Typeface::Ptr runFace;
        auto runStart = text.getCharPointer();
        auto p = runStart;

        while (! p.isEmpty())
        {
            const auto here = p;
            const auto c = p.getAndAdvance();
            auto face = coverage.has (c) ? own : standInFor (c);

            if (face == nullptr)
                face = own;

            if (face != runFace && here != runStart)
            {
                callback (*runFace, juce::String (runStart, here), runFace != own);
                runStart = here;
            }

            runFace = face;
        }

        if (runFace != nullptr)
            callback (*runFace, juce::String (runStart, p), runFace != own);
    }
};

juce::Typeface::Ptr withStandIns (juce::Typeface::Ptr face, Coverage coverage)
{
    if (face == nullptr)
        return nullptr;

    return new FallbackTypeface (std::move (face), std::move (coverage));
}

// A face made from embedded bytes cannot be found by name afterwards, so the
// faces are kept here, one per row, made once, each with stand-ins for the
// characters it lacks.
const std::vector<juce::Typeface::Ptr>& embeddedFaces()
{
    static const auto faces = []
    {
        std::vector<juce::Typeface::Ptr> made;

        for (const auto& row : rows)
        {
            int size = 0;
            const auto* bytes = embeddedBytes (row.fileName, size);

            if (bytes == nullptr)
            {
                made.push_back (nullptr);
                continue;
            }

            made.push_back (withStandIns (juce::Typeface::createSystemTypefaceFor (bytes, (size_t) size), coverageOf (bytes, (size_t) size)));
        }

        return made;
    }();

    return faces;
}

// The table's face for a family and style, or the family's first face.
juce::Typeface::Ptr tableFace (const juce::String& family, const juce::String& style)
{
    const auto& faces = embeddedFaces();
    juce::Typeface::Ptr firstOfFamily;

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        if (family != rows[i].family)
            continue;

        if (style == rows[i].style)
            return faces[i];

        if (firstOfFamily == nullptr)
            firstOfFamily = faces[i];
    }

    return firstOfFamily;
}

juce::Typeface::Ptr embeddedFaceNamed (const juce::String& name, const juce::String& style)
{
    for (const auto& face : embeddedFaces())
        if (face != nullptr && face->getName() == name && face->getStyle() == style)
            return face;

    return nullptr;
}

// The framework gives a font that has no face yet (one built by name, or
// derived from another by Font::boldened and the like) the face the default
// look-and-feel finds for its name, and its renderer keeps glyphs by family,
// style and height rather than by face. A bold "Roboto Condensed" looked up
// among the installed fonts would draw in some other face where none is
// installed, and leave that face's glyphs under the key of the embedded bold
// face. While this look-and-feel is the default it answers such names with
// the embedded faces, and gives the machine's faces it finds for other names
// (the default faces of menus, alerts and text fields) stand-ins too.
class EmbeddedFontsLookAndFeel : public juce::LookAndFeel_V4
    , private juce::DeletedAtShutdown
{
public:
    EmbeddedFontsLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (this);
        juce::Typeface::clearTypefaceCache(); // drops the faces found for names so far
    }

    ~EmbeddedFontsLookAndFeel() override { clearSingletonInstance(); }

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override
    {
        if (auto face = embeddedTypefaceFor (font))
            return face;

        auto face = juce::LookAndFeel_V4::getTypefaceForFont (font);

        if (face == nullptr || dynamic_cast<FallbackTypeface*> (face.get()) != nullptr)
            return face;

        const auto key = face->getName() + "\n" + face->getStyle();
        const std::lock_guard<std::mutex> hold (lock);

        if (const auto known = machineFaces.find (key); known != machineFaces.end())
            return known->second;

        auto coverage = MachineFaces::getInstance()->coverageOfFace (face->getName(), face->getStyle());
        auto served = coverage != nullptr ? withStandIns (face, std::move (*coverage)) : face;
        machineFaces[key] = served;
        return served;
    }

    JUCE_DECLARE_SINGLETON (EmbeddedFontsLookAndFeel, false)

private:
    std::mutex lock;
    std::map<juce::String, juce::Typeface::Ptr> machineFaces;
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedFontsLookAndFeel)
#endif
} // namespace

const std::vector<FontSubstitute>& fontSubstitutes()
{
    static const auto table = []
    {
        std::vector<FontSubstitute> made;

        for (const auto& row : rows)
#if JUCE_MAC
            made.push_back ({ row.family, row.style, juce::String (row.family) + " " + row.style });
#else
            made.push_back ({ row.family, row.style, row.substitute });
#endif

        return made;
    }();

    return table;
}

juce::Typeface::Ptr substituteTypeface (const juce::String& family, const juce::String& style)
{
#if JUCE_MAC
    juce::ignoreUnused (family, style);
    return nullptr;
#else
    auto face = tableFace (family, style);

    if (face != nullptr)
        EmbeddedFontsLookAndFeel::getInstance();

    return face;
#endif
}

void serveFrameworkFaces()
{
#if ! JUCE_MAC
    EmbeddedFontsLookAndFeel::getInstance();
#endif
}

juce::Typeface::Ptr faceWithCharacter (juce::juce_wchar c, bool bold)
{
#if JUCE_MAC
    juce::ignoreUnused (c, bold);
    return nullptr;
#else
    return MachineFaces::getInstance()->faceFor (c, bold);
#endif
}

float capitalHeightOf (const juce::Typeface& face)
{
#if JUCE_MAC
    juce::ignoreUnused (face);
    return 0.0f;
#else
    return MachineFaces::getInstance()->capitalHeightOf (face);
#endif
}

juce::Typeface::Ptr embeddedTypefaceFor (const juce::Font& font)
{
#if JUCE_MAC
    juce::ignoreUnused (font);
    return nullptr;
#else
    if (auto face = tableFace (font.getTypefaceName(), font.getTypefaceStyle()))
        return face;

    return embeddedFaceNamed (font.getTypefaceName(), font.getTypefaceStyle());
#endif
}

} // namespace platform
