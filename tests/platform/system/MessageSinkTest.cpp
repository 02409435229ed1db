// The message sink: default answers, capture and restore.
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/Module.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

using tresk::messages::CapturedMessages;
using tresk::messages::DefaultButton;
using tresk::messages::Show;

// Without a presenter the library's boxes go to the sink under the program's
// name; a presenter takes them and gives the answer.
TEST(MessageSink, LibraryBoxesGoToThePresenterOrTheSink) {
    // Keeps the boxes that reach the sink, so they can be checked below.
    const CapturedMessages captured;
    // The presenter is shared by the whole program, so the one found here is kept and put back
    // later.
    auto windowLayer = tresk::messages::SetPresenter(nullptr);
    // The sink answers with the default button, here the second of Yes and No.
    EXPECT_EQ(tresk::messages::ShowBox(L"Nicht gefunden", MB_YESNO | MB_DEFBUTTON2), IDNO);
    CString presented;
    tresk::messages::SetPresenter([&](const CString& text, UINT) {
        presented = text;
        return IDRETRY;
    });
    EXPECT_EQ(tresk::messages::ShowBox(L"Gesperrt", MB_RETRYCANCEL), IDRETRY);
    // Also ends the use of the lambda above, which refers to the local text and must not outlive
    // it.
    tresk::messages::SetPresenter(std::move(windowLayer));
    EXPECT_EQ(presented, L"Gesperrt");
    // Just the first box: the one the presenter took did not reach the sink as well.
    ASSERT_EQ(captured.Messages().size(), 1U);
    EXPECT_EQ(captured.Messages()[0].text, L"Nicht gefunden");
    EXPECT_EQ(captured.Messages()[0].caption, tresk::modules::ProgramName());
    EXPECT_EQ(captured.Messages()[0].type, MB_YESNO | MB_DEFBUTTON2);
}

TEST(MessageSink, AnswersWithTheDefaultButton) {
    struct Case {
        UINT type;
        int answer;
    };
    // The type names a set of buttons and a place in it, and icons play no part. A place the set
    // does not have falls back to the first button, so MB_YESNO with the third gives IDYES. An
    // unknown set gives 0.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
        {MB_OK | MB_DEFBUTTON4, IDOK},
        {0x7, 0},
    };
    const CapturedMessages captured;
    for (const Case& test : cases) {
        EXPECT_EQ(DefaultButton(test.type), test.answer) << std::hex << test.type;
        EXPECT_EQ(Show(L"Text", L"Titel", test.type), test.answer) << std::hex << test.type;
    }
}

TEST(MessageSink, CaptureRecordsMessagesFromEveryThreadAndRestores) {
    // Captures nest: the inner one takes all messages while it lives, then this one receives them
    // again. It ends up with "Danach" alone.
    const CapturedMessages outer;
    {
        const CapturedMessages inner;
        Show(L"Datei fehlt", L"Fehler", MB_OK | MB_ICONERROR);
        // Joined before the list is read, so the second message is certain to be there and to come
        // after the first.
        std::thread([] { Show(L"Weiter?", L"Frage", MB_YESNO); }).join();
        const auto messages = inner.Messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text, L"Datei fehlt");
        EXPECT_EQ(messages[0].caption, L"Fehler");
        EXPECT_EQ(messages[0].type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(messages[1].text, L"Weiter?");
    }
    Show(L"Danach", L"", MB_OK);
    ASSERT_EQ(outer.Messages().size(), 1u);
    EXPECT_EQ(outer.Messages()[0].text, L"Danach");
}

TEST(MessageSink, DefaultSinkWritesCaptionAndTextToStandardError) {
    // No capture is alive here, so this relies on the other tests having put the default sink
    // back.
    testing::internal::CaptureStderr();
    Show(L"Gr\u00FC\u00DFe", L"Titel", MB_OK);
    // The text comes out as UTF-8. The literal is split before the "e", which would otherwise be
    // read as part of the hex number.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Titel: Gr\xC3\xBC\xC3\x9F" "e\n");
}

TEST(MessageSink, SetSinkReturnsThePreviousSink) {
    int calls = 0;
    auto previous = tresk::messages::SetSink([&calls](const CString&, const CString&, UINT) { ++calls; });
    Show(L"a", L"b", MB_OK);
    // Puts the old sink back before the local counter goes away and gets the own one in return,
    // still callable. One call through Show and one made directly give 2.
    auto mine = tresk::messages::SetSink(std::move(previous));
    ASSERT_TRUE(mine);
    mine(L"c", L"d", MB_OK);
    EXPECT_EQ(calls, 2);
}

}  // namespace
