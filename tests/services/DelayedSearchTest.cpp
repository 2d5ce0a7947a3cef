/*
 * Tests when a window runs its delayed Vol. 8 search: once, at least 300 ms after opening, only
 * while the pack is empty and a findVol8Folder service is given, and not after the window closes.
 * SearchRecorder supplies that service and records each call, and the tests pump messages so the
 * window's timer can fire.
 */
#include "ServicesRig.h"

namespace
{
namespace delayedsearchtest
{
using namespace services;

namespace
{
// Records the calls of the findVol8Folder service.
struct SearchRecorder
{
    // Builds an Engine with only findVol8Folder set. The callback captures `this`, so the recorder
    // must outlive any editor given this engine, which is why each test declares the recorder
    // first.
    ui::Editor::Engine engine (bool result = false)
    {
        ui::Editor::Engine services;
        services.findVol8Folder = [this, result]
        {
            ++calls;
            calledAt = nowMs();
            // `editor` is set after the window is made but before messages are pumped, so it is in
            // place by the time the delayed call runs.
            searchingDuringCall = editor != nullptr && editor->isSearching();
            return result;
        };
        return services;
    }

    int calls = 0;
    double calledAt = 0.0;
    bool searchingDuringCall = false;
    const ui::Editor* editor = nullptr;
};

using DelayedSearch = UserFoldersTest;
} // namespace

TEST_F (DelayedSearch, OnAnEmptyPackTheServiceIsCalledOnce300msAfterOpening)
{
    const auto processor = emptyProcessor();
    ASSERT_TRUE (ProcessorProbe::pack (*processor).isEmpty());

    // The result does not matter to the window.
    for (const auto result : { false, true })
    {
        SCOPED_TRACE (result);
        SearchRecorder recorder;
        const auto opened = nowMs();
        const auto editor = makeEditor (*processor, recorder.engine (result));
        recorder.editor = editor.get();
        EXPECT_TRUE (editor->isSearching());

        pumpMessagesUntil ([&]
                           { return recorder.calls > 0; },
                           fixtures::patientWaitMs);

        ASSERT_EQ (recorder.calls, 1);
        // Measured from just before the window was made, so the gap covers the whole delay.
        EXPECT_GE (recorder.calledAt - opened, 300.0);
        // The window still counts as searching while the service runs, and stops once it returns.
        EXPECT_TRUE (recorder.searchingDuringCall);
        EXPECT_FALSE (editor->isSearching());

        // A further 500 ms shows that the search does not repeat.
        pumpMessagesFor (500);
        EXPECT_EQ (recorder.calls, 1);
        EXPECT_FALSE (editor->isSearching());
    }
}

TEST_F (DelayedSearch, NoSearchWhileThePackHasSoundsOrWithoutTheService)
{
    struct Case
    {
        const char* description;
        bool packWithSounds;
        bool withService;
    };

    const Case cases[] = {
        { "the pack has sounds", true, true },
        { "no search service", false, false },
        { "neither", true, false },
    };

    fixtures::TempFolder temp;
    const auto vol3 = makeVol3 (temp.root());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto processor = emptyProcessor();

        if (c.packWithSounds)
        {
            // Playing Vol. 3 gives the pack sounds before the window opens.
            ASSERT_TRUE (processor->playPack (vol3));
        }

        SearchRecorder recorder;
        auto engine = recorder.engine();

        if (! c.withService)
            engine.findVol8Folder = nullptr;

        const auto editor = makeEditor (*processor, std::move (engine));
        EXPECT_FALSE (editor->isSearching());

        // 600 ms is twice the 300 ms delay, long enough for any search to have fired.
        pumpMessagesFor (600);
        EXPECT_EQ (recorder.calls, 0);
        EXPECT_FALSE (editor->isSearching());
    }
}

TEST_F (DelayedSearch, AWindowClosedBeforeTheDelayNeverSearches)
{
    const auto processor = emptyProcessor();

    for (const auto openForMs : { 0, 150 })
    {
        SCOPED_TRACE (openForMs);
        SearchRecorder recorder;

        {
            const auto editor = makeEditor (*processor, recorder.engine());
            EXPECT_TRUE (editor->isSearching());
            // Both times, 0 and 150 ms, are shorter than the 300 ms delay.
            pumpMessagesFor (openForMs);
        }

        // The window closed in the scope above, and the pending call does not fire during this
        // wait.
        pumpMessagesFor (600);
        EXPECT_EQ (recorder.calls, 0);
    }
}
} // namespace delayedsearchtest
} // namespace
