// Automation values: counted texts, VARIANT conversions, COleVariant's
// ownership, dispatch drivers and their references, creatable classes.
#include <tresk/export/automation/CreatableClasses.h>
#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/export/automation/OleExceptions.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/automation/SysString.h>
#include <tresk/export/automation/VariantFunctions.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(CountedText, KeepsItsLengthWithZerosInside) {
    // The array has no closing zero, so the length 3 has to be passed. A function that looks for
    // the end would stop after 'a'.
    const wchar_t text[] = {L'a', L'\0', L'b'};
    BSTR counted = SysAllocStringLen(text, 3);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(SysStringLen(counted), 3u);
    EXPECT_EQ(std::wstring(counted, 3), std::wstring(text, 3));
    // The allocation adds a zero behind the counted characters, so index 3 may be read although
    // the length is 3.
    EXPECT_EQ(counted[3], L'\0');
    SysFreeString(counted);
    // A null BSTR counts as an empty text, and a null source gives null rather than an empty
    // allocation.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

// One conversion and its outcome. A text that is not null selects the comparison of texts;
// otherwise number counts. If status is a failure, neither is looked at.
struct Conversion {
    const char* name;
    COleVariant source;
    VARTYPE type;
    HRESULT status;
    double number;  // the converted value read as a double, or
    const wchar_t* text;  // the converted text
};

TEST(VariantChangeType, ConvertsNumbersBooleansAndTextsInTheCLocale) {
    // Some of the values follow from the types: halves go to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4; 40000 exceeds 32767, the largest short; and a true boolean is stored as -1,
    // whatever nonzero value it was made from.
    const Conversion cases[] = {
        {"text to double", COleVariant(L"42.7"), VT_R8, S_OK, 42.7, nullptr},
        {"text with blanks to long", COleVariant(L"  12 "), VT_I4, S_OK, 12, nullptr},
        {"exponent text", COleVariant(L"-1.5E3"), VT_R8, S_OK, -1500, nullptr},
        {"decimal comma is no number", COleVariant(L"1,5"), VT_R8, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"trailing letters are no number", COleVariant(L"12abc"), VT_R8, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"empty text is no number", COleVariant(L""), VT_R8, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"half rounds to even down", COleVariant(2.5), VT_I4, S_OK, 2, nullptr},
        {"half rounds to even up", COleVariant(3.5), VT_I4, S_OK, 4, nullptr},
        {"short overflows", COleVariant(40000.0), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
        {"true is minus one", COleVariant(static_cast<short>(1), VT_BOOL), VT_R8, S_OK, -1, nullptr},
        {"empty is zero", COleVariant(), VT_R8, S_OK, 0, nullptr},
        {"error has no number", COleVariant(static_cast<LONG>(DISP_E_PARAMNOTFOUND), VT_ERROR), VT_R8,
         DISP_E_TYPEMISMATCH, 0, nullptr},
        {"double to text", COleVariant(12.6), VT_BSTR, S_OK, 0, L"12.6"},
        {"long to text", COleVariant(static_cast<LONG>(-7)), VT_BSTR, S_OK, 0, L"-7"},
    };
    for (const Conversion& conversion : cases) {
        SCOPED_TRACE(conversion.name);
        // A new, empty result for each case, so the VT_EMPTY check after a failure shows that
        // nothing was stored.
        COleVariant result;
        const HRESULT status = VariantChangeType(&result, &conversion.source, 0, conversion.type);
        EXPECT_EQ(status, conversion.status);
        if (FAILED(status)) {
            EXPECT_EQ(result.vt, VT_EMPTY);
            continue;
        }
        ASSERT_EQ(result.vt, conversion.type);
        if (conversion.text) {
            EXPECT_EQ(std::wstring(result.bstrVal, SysStringLen(result.bstrVal)), conversion.text);
        } else {
            // Turning a copy into a double lets one comparison serve the long and double results
            // alike: the long 12 from "  12 " is compared as 12.0.
            COleVariant number(result);
            number.ChangeType(VT_R8);
            EXPECT_DOUBLE_EQ(number.dblVal, conversion.number);
        }
    }
}

TEST(OleVariant, CopiesOwnTheirText) {
    COleVariant original(CString(L"Stückliste"));
    COleVariant copy(original);
    ASSERT_EQ(copy.vt, VT_BSTR);
    // Different pointers mean separate texts. Assigning 5.0 to the original gives up its text, and
    // the copy has to remain readable afterwards.
    EXPECT_NE(copy.bstrVal, original.bstrVal);
    original = 5.0;
    EXPECT_EQ(std::wstring(copy.bstrVal), L"Stückliste");
    EXPECT_TRUE(copy == COleVariant(L"Stückliste"));
    EXPECT_FALSE(copy == COleVariant(L"Stueckliste"));
    // A plain VARIANT has no destructor, so after Detach nobody would free the text until Attach
    // takes it over. Each step empties the side that gives the text away, so that it is not freed
    // twice.
    VARIANT detached = copy.Detach();
    EXPECT_EQ(copy.vt, VT_EMPTY);
    COleVariant adopted;
    adopted.Attach(detached);
    EXPECT_EQ(detached.vt, VT_EMPTY);
    EXPECT_EQ(std::wstring(adopted.bstrVal), L"Stückliste");
}

TEST(OleVariant, FailedTypeChangeThrowsTheFrameworkException) {
    COleVariant text(L"no number");
    try {
        text.ChangeType(VT_R8);
        FAIL() << "no exception";
    } catch (COleException* error) {
        EXPECT_EQ(error->m_sc, DISP_E_TYPEMISMATCH);
        error->Delete();
    }
    // A failed change keeps the old value and type, so the variant still holds its text.
    EXPECT_EQ(text.vt, VT_BSTR);
}

// An automation object that counts its references.
class CountedObject : public IDispatch {
public:
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    ULONG references = 1;
};

TEST(DispatchDriver, CopiesShareTheObjectWithReferencesOfTheirOwn) {
    CountedObject object;
    {
        // The driver takes over the first reference without adding one, so the count is still 1.
        // The copy makes it 2 and the assignment 3; when both go at the end of the inner block, it
        // is back at 1.
        COleDispatchDriver driver(&object);
        {
            COleDispatchDriver copy(driver);
            EXPECT_EQ(object.references, 2u);
            COleDispatchDriver assigned;
            assigned = copy;
            EXPECT_EQ(object.references, 3u);
        }
        EXPECT_EQ(object.references, 1u);
        COleVariant holding;
        holding.vt = VT_DISPATCH;
        // The driver's reference moves into the variant without being counted again. Copying the
        // variant then adds one, giving 2, and the two variants release both at the end of the
        // block, while the emptied driver releases nothing.
        holding.pdispVal = driver.DetachDispatch();
        EXPECT_EQ(driver.m_lpDispatch, nullptr);
        COleVariant second(holding);
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 0u);
}

TEST(DispatchDriver, BorrowedObjectIsNotReleased) {
    CountedObject object;
    {
        COleDispatchDriver driver;
        // FALSE turns off the release at the end, so the caller's reference remains and the count
        // stays at 1.
        driver.AttachDispatch(&object, FALSE);
    }
    EXPECT_EQ(object.references, 1u);
}

TEST(DispatchDriver, CreatesRegisteredClassesOnly) {
    COleDispatchDriver driver;
    COleException error(S_OK);
    EXPECT_FALSE(driver.CreateDispatch(L"No.Such.Class", &error));
    EXPECT_EQ(error.m_sc, CO_E_CLASSSTRING);

    CountedObject object;
    // The function adds a reference because the driver will release the one it receives: the count
    // goes from 1 to 2 and back to 1. It captures the local object, so the registration must not
    // be used after this test. The empty return value shows that the name was not taken before.
    const auto previous = tresk::automation::RegisterCreatableClass(L"Test.Counted", [&]() -> LPDISPATCH {
        object.AddRef();
        return &object;
    });
    EXPECT_FALSE(previous);
    // The different spelling shows that class names are found regardless of case.
    EXPECT_TRUE(driver.CreateDispatch(L"test.COUNTED"));
    EXPECT_EQ(object.references, 2u);
    driver.ReleaseDispatch();
    EXPECT_EQ(object.references, 1u);

    // A registered class whose function gives no object fails with E_FAIL, which tells it apart
    // from the unknown name above.
    tresk::automation::RegisterCreatableClass(L"Test.Counted", [] { return static_cast<LPDISPATCH>(nullptr); });
    EXPECT_FALSE(driver.CreateDispatch(L"Test.Counted", &error));
    EXPECT_EQ(error.m_sc, E_FAIL);
    // Registrations are not tied to the driver or the test, so the name is left with an empty
    // function.
    tresk::automation::RegisterCreatableClass(L"Test.Counted", {});
}

}  // namespace
