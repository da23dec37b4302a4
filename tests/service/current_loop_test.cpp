// The 4..20 mA calculator and its command.

#include "cli/cli.h"
#include "editing/current_loop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ladder {
namespace {

// Each case gives the shunt in tenths of an ohm and the readings at 4 and 20 mA. For the defaults,
// R = 20330·500/(20330+500) ≈ 487.998, shown as "488.0". Then a = 600/(0.016·R) ≈ 76.84 and b =
// -100 − 0.004·R·a = -250.
TEST(currentLoopConversion, Cases) {
    struct Case {
        std::int32_t shunt, y4, y20;
        const char *R, *a, *b, *c;
        std::int64_t zero, ten;
        // In these cases a rounded reading below -999 or above 1000 sets its flag; exactly 1000
        // does not.
        bool zeroLimit, tenLimit;
    };
    const Case cases[] = {
        // The defaults: 500.0 ohms, -100 at 4 mA, 500 at 20 mA.
        {5000, -100, 500, "488.0", "76.84", "-250.0", "518.4", -250, 518, false, false},
        // A steep range drives the 10 V reading past 1000.
        {5000, 0, 1999, "488.0", "256.02", "-499.8", "2060.5", -500, 2060, false, true},
        // b = -113.5 exactly: a double gives -113.4999... and would round toward zero.
        {4000, -236, -726, "392.3", "-78.07", "-113.5", "-894.2", -114, -894, false, false},
        // The ends of the shunt's range.
        {5999, -100, 500, "582.7", "64.35", "-250.0", "393.5", -250, 394, false, false},
        // Equal values: a flat line.
        {5000, 700, 700, "488.0", "0.00", "700.0", "700.0", 700, 700, false, false},
        // Below -999 at 0 V.
        {5000, -999, 1999, "488.0", "383.97", "-1748.5", "2091.2", -1749, 2091, true, true},
        // A reading of exactly 1000 is still accepted.
        {5000, 1000, 1000, "488.0", "0.00", "1000.0", "1000.0", 1000, 1000, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.shunt << " " << k.y4 << " " << k.y20);
        const auto r = currentLoopConversion(k.shunt, k.y4, k.y20);
        ASSERT_TRUE(r.has_value());
        // R, b and c are shown with one decimal and a with two. reading0V and reading10V are b and
        // c rounded half away from zero, so -113.5 gives -114.
        EXPECT_EQ(r->R.text(1), k.R);
        EXPECT_EQ(r->a.text(2), k.a);
        EXPECT_EQ(r->b.text(1), k.b);
        EXPECT_EQ(r->c.text(1), k.c);
        EXPECT_EQ(r->reading0V, k.zero);
        EXPECT_EQ(r->reading10V, k.ten);
        EXPECT_EQ(r->violation0V, k.zeroLimit);
        EXPECT_EQ(r->violation10V, k.tenLimit);
    }
}

// Checks the exact results against the plain double formula within 1e-9 on a coarse grid. The
// shunts run 4000, 4333 … 5998, and the readings step by 271 and 313 from -999, all inside the
// accepted ranges.
TEST(currentLoopConversion, AgreesWithTheFormulaAndRefusesOutOfRange) {
    // The exact fractions against the plain floating-point formula, across the ranges.
    for (std::int32_t s = 4000; s <= 5999; s += 333) {
        for (std::int32_t y4 = -999; y4 <= 1999; y4 += 271) {
            for (std::int32_t y20 = -999; y20 <= 1999; y20 += 313) {
                const auto r = currentLoopConversion(s, y4, y20);
                ASSERT_TRUE(r.has_value());
                const double R = 20330.0 * (s / 10.0) / (20330.0 + s / 10.0);
                const double a = (y4 - y20) / (0.004 * R - 0.02 * R);
                const double b = y4 - 0.004 * R * a;
                EXPECT_NEAR(r->R.value(), R, 1e-9);
                EXPECT_NEAR(r->a.value(), a, 1e-9);
                EXPECT_NEAR(r->b.value(), b, 1e-9);
                EXPECT_NEAR(r->c.value(), b + 10 * a, 1e-9);
            }
        }
    }
    // Each call sits one step past an end of a range: the shunt must stay in 4000..5999 and the
    // readings in -999..1999, or no value comes back.
    EXPECT_FALSE(currentLoopConversion(3999, 0, 0));
    EXPECT_FALSE(currentLoopConversion(6000, 0, 0));
    EXPECT_FALSE(currentLoopConversion(5000, -1000, 0));
    EXPECT_FALSE(currentLoopConversion(5000, 0, 2000));
}

// text(1) rounds half away from zero and drops the sign of a zero result: 1/4 = 0.25 becomes "0.3"
// and -1/40 = -0.025 becomes "0.0". rounded() works the same way, giving -3 for -5/2 and -2 for
// -7/3.
TEST(currentLoopConversion, ExactTexts) {
    const std::pair<ExactRatio, const char*> cases[] = {
        {{1, 4}, "0.3"}, {{-1, 4}, "-0.3"}, {{-1, 40}, "0.0"}, {{5, 100}, "0.1"}, {{-3, 1}, "-3.0"}};
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(v.text(1), text) << v.num << "/" << v.den;
    }
    EXPECT_EQ((ExactRatio{-5, 2}).rounded(), -3);
    EXPECT_EQ((ExactRatio{5, 2}).rounded(), 3);
    EXPECT_EQ((ExactRatio{-7, 3}).rounded(), -2);
}

struct CliRun {
    int code;
    std::string out, err;
};

// Puts the command name in front of the arguments, runs the command line into string streams, and
// keeps the exit code with both outputs.
CliRun calc(std::vector<std::string> args) {
    args.insert(args.begin(), "calc-4-20");
    std::ostringstream out, err;
    const int code = cli::run(args, out, err);
    return {code, out.str(), err.str()};
}

// The shunt is taken in ohms with at most one decimal ("500" and "500.0" pass, "500.00" does not),
// and the readings as whole numbers. Exactly three arguments are needed. Each refusal exits with
// kExitUsage, leaves out empty and writes "error: " to err.
TEST(CalcCommand, PrintsTheReadingsAndRefusesBadArguments) {
    const CliRun defaults = calc({"500.0", "-100", "500"});
    EXPECT_EQ(defaults.code, 0);
    EXPECT_EQ(defaults.out, "R=488.0\nA=76.84\nB=-250.0\nV10=518.4\n0V=-250\n10V=518\n");

    // A reading beyond the limits is still printed, with " LIMIT" after it, and the exit code
    // stays 0.
    const CliRun limit = calc({"500", "-999", "1999"});
    EXPECT_EQ(limit.code, 0);
    EXPECT_EQ(limit.out, "R=488.0\nA=383.97\nB=-1748.5\nV10=2091.2\n0V=-1749 LIMIT\n10V=2091 LIMIT\n");

    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"399.9", "0", "0"},
                                               {"600.0", "0", "0"},
                                               {"500.00", "0", "0"},
                                               {"abc", "0", "0"},
                                               {"500.0", "-1000", "0"},
                                               {"500.0", "0", "2000"},
                                               {"500.0", "1.5", "0"},
                                               {"500.0", "0"},
                                               {"500.0", "0", "0", "0"}}) {
        const CliRun r = calc(bad);
        EXPECT_EQ(r.code, cli::kExitUsage) << bad[0] << " " << bad[1];
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("error: "), std::string::npos);
    }
}

} // namespace
} // namespace ladder
