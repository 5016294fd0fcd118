/*
 * Runs the change breakdown on a view held in memory and compares what it leaves behind: the count
 * captions, the texts in Label1 and Label2, and the caller's Remainders. Each run starts from
 * captions that are not empty, and the tests that check Remainders after a table case fill it with
 * nonzero values first. That way a value the breakdown wrote can be told from one it never
 * reached, which matters most when it stops halfway with an error.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/breakdown.h"
#include "core/errors.h"
#include "core/number_formats.h"

namespace trumbel {
namespace {

// A window stand-in that holds a change and the label captions; the
// breakdown only reads the change field and writes captions.
class LabelsView : public ChangeView {
  public:
    // Count labels start at "0", not empty, so Counts() lists all of them until the breakdown
    // clears or fills them.
    explicit LabelsView(Amount change) : change_(change) {
        for (auto label : kCountLabelOrder)
            captions_[label] = "0";
    }
    Amount Value(CurrencyField) override { return change_; }
    // Writes are dropped, so the change stays what the constructor was given.
    void SetValue(CurrencyField, Amount) override {}
    bool Checked(CurrencyButton) const override { return false; }
    int ItemIndex() const override { return 1; }
    void SetFaltaVisible(bool) override {}
    void SetChangeColor(ChangeColor) override {}
    std::string Caption(BreakdownLabel label) const override { return captions_.at(label); }
    void SetCaption(BreakdownLabel label, const std::string& caption) override {
        captions_[label] = caption;
    }

    // The count labels that are not empty, by name.
    std::map<std::string, std::string> Counts() const {
        // An empty caption means that coin or note is not handed out, so the expected maps name
        // only the pieces used.
        std::map<std::string, std::string> counts;
        for (auto label : kCountLabelOrder)
            if (!captions_.at(label).empty())
                counts[std::string(LabelName(label))] = captions_.at(label);
        return counts;
    }

  private:
    Amount change_;
    // Both start with their own names as text, which lets a failure case prove they were left
    // alone.
    std::map<BreakdownLabel, std::string> captions_{{BreakdownLabel::Label1, "Label1"},
                                                    {BreakdownLabel::Label2, "Label2"}};
};

using Counts = std::map<std::string, std::string>;

struct Case {
    Amount change;
    bool withNotes;
    Counts counts;
};

// The Spanish separators, unlike the record's fallbacks: a breakdown that
// wrote with any other separator than the one given would show it.
constexpr TNumberFormats kSpanish{',', '.'};

class BreakdownTest : public ::testing::Test {
  protected:
    static void Run(LabelsView& view, Remainders& r, bool withNotes) {
        withNotes ? DesgloseMonedasYBilletes(view, r, kSpanish)
                  : DesgloseSoloMonedas(view, r, kSpanish);
    }
};

TEST_F(BreakdownTest, GreedyCountsLargestFirst) {
    // 388.88 uses every piece but the 500 note once; with coins only, its 388 euros become 194
    // coins of 2. In the largest case 4294967 notes of 500 leave 147 euros: 100 + 2 * 20 + 5 + 2.
    const Case cases[] = {
        {0, true, {}},
        {0.01L, true, {{"cent1", "1"}}},
        {0.29L, true, {{"cent20", "1"}, {"cent5", "1"}, {"cent2", "2"}}},
        {0.99L, true, {{"cent50", "1"}, {"cent20", "2"}, {"cent5", "1"}, {"cent2", "2"}}},
        {10, true, {{"euro10", "1"}}},
        {6.01L, true, {{"euro5", "1"}, {"euro1", "1"}, {"cent1", "1"}}},
        {1500, true, {{"euro500", "3"}}},
        {388.88L,
         true,
         {{"euro200", "1"},
          {"euro100", "1"},
          {"euro50", "1"},
          {"euro20", "1"},
          {"euro10", "1"},
          {"euro5", "1"},
          {"euro2", "1"},
          {"euro1", "1"},
          {"cent50", "1"},
          {"cent20", "1"},
          {"cent10", "1"},
          {"cent5", "1"},
          {"cent2", "1"},
          {"cent1", "1"}}},
        {388.88L,
         false,
         {{"euro2", "194"},
          {"cent50", "1"},
          {"cent20", "1"},
          {"cent10", "1"},
          {"cent5", "1"},
          {"cent2", "1"},
          {"cent1", "1"}}},
        {3, false, {{"euro2", "1"}, {"euro1", "1"}}},
        {40, false, {{"euro2", "20"}}},
        {2147483647.99L,
         true,
         {{"euro500", "4294967"},
          {"euro100", "1"},
          {"euro20", "2"},
          {"euro5", "1"},
          {"euro2", "1"},
          {"cent50", "1"},
          {"cent20", "2"},
          {"cent5", "1"},
          {"cent2", "2"}}},
        {2147483647.99L,
         false,
         {{"euro2", "1073741823"},
          {"euro1", "1"},
          {"cent50", "1"},
          {"cent20", "2"},
          {"cent5", "1"},
          {"cent2", "2"}}},
    };
    for (const Case& c : cases) {
        LabelsView view(c.change);
        // Starting at 7 shows that the zeros expected below were written by the breakdown.
        Remainders r{7, 7};
        Run(view, r, c.withNotes);
        EXPECT_EQ(view.Counts(), c.counts)
            << static_cast<double>(c.change) << " notes " << c.withNotes;
        EXPECT_EQ(r.wholeEuros, 0);
        EXPECT_EQ(r.cents, 0);
    }
}

TEST_F(BreakdownTest, TheRoundTripTextsStayInTheHiddenLabels) {
    LabelsView view(1234.56L);
    Remainders r;
    DesgloseMonedasYBilletes(view, r, kSpanish);
    // Whole euros carry no thousands separator, although kSpanish has one.
    EXPECT_EQ(view.Caption(BreakdownLabel::Label1), "1234");
    EXPECT_EQ(view.Caption(BreakdownLabel::Label2), "56");
}

// The state expected after an error. Cents has no field because no case gets far enough to store
// it.
struct Failure {
    Amount change;
    const char* message;
    const char* label1; // nullptr: unchanged
    const char* label2;
    bool labelsCleared; // all 15 counts empty, or untouched
    std::int32_t wholeEuros;
};

TEST_F(BreakdownTest, ChangesTooLargeOrWithAFractionOfACentFail) {
    // The first case is one past the largest 32-bit integer. In the second the text is one euro
    // above the change, hence -100 cents. 1.234 passes the euro step, so wholeEuros becomes 1,
    // then stops at 23,4 cents, written with the comma of kSpanish. The last fails before any
    // caption is written.
    const Failure cases[] = {
        {2147483648.0L, "'2147483648' is not a valid integer value", "2147483648", "0", true, 5},
        {1099511627777.0L, "'1099511627778' is not a valid integer value", "1099511627778", "-100",
         true, 5},
        {1e15L, "'1E15' is not a valid integer value", "1E15", "0", true, 5},
        {1.234L, "'23,4' is not a valid integer value", "1", "23,4", true, 1},
        {1.8e38L, "Floating point overflow", nullptr, nullptr, false, 5},
    };
    for (const Failure& c : cases) {
        LabelsView view(c.change);
        // Two different values, so a swap of the fields would show; 5 survives when the euro text
        // is refused.
        Remainders r{5, 6};
        try {
            DesgloseMonedasYBilletes(view, r, kSpanish);
            // Not fatal: the captions and remainders below are still checked, and the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << static_cast<double>(c.change);
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(view.Caption(BreakdownLabel::Label1), c.label1 ? c.label1 : "Label1");
        EXPECT_EQ(view.Caption(BreakdownLabel::Label2), c.label2 ? c.label2 : "Label2");
        EXPECT_EQ(view.Counts().size(), c.labelsCleared ? 0u : 15u);
        EXPECT_EQ(r.wholeEuros, c.wholeEuros);
        EXPECT_EQ(r.cents, 6);
    }
}

TEST_F(BreakdownTest, NeverLeavesAZeroCount) {
    // Steps of 7 run from 0.00 to 9.94 and, as 7 shares no factor with 10, go through every last
    // digit of the cents. As the labels begin at "0", one that is neither cleared nor filled is
    // caught as well.
    for (int cents = 0; cents < 1000; cents += 7) {
        LabelsView view(cents / 100.0L);
        Remainders r;
        DesgloseMonedasYBilletes(view, r, kSpanish);
        for (const auto& [name, count] : view.Counts())
            EXPECT_NE(count, "0") << name << " at " << cents;
    }
}

} // namespace
} // namespace trumbel
