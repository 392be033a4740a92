/*
 * Tests the text form of random fractions and the system source that supplies fractions and tick
 * counts.
 */
#include "model/idsource.h"

#include <gtest/gtest.h>

TEST(IdSource, FractionTextHasNoLeadingZeroAndNoTrailingZeros)
{
    // At most seven digits are kept, and input outside the range is held to its ends: 1.0 gives
    // .9999999 and -0.5 gives .0.
    const std::pair<double, const char *> cases[] = {
        {0.0, ".0"}, {0.25, ".25"}, {0.5, ".5"}, {0.1234567, ".1234567"}, {0.00000012, ".0000001"},
        {0.99999999, ".9999999"}, {1.0, ".9999999"}, {-0.5, ".0"},
    };
    for (const auto &[fraction, expected] : cases)
        EXPECT_EQ(model::fractionText(fraction).toStdString(), expected) << fraction;
}

TEST(IdSource, SystemSourceGivesFractionsBelowOne)
{
    model::IdSource &source = model::IdSource::system();
    for (int i = 0; i < 1000; ++i) {
        const double fraction = source.randomFraction();
        ASSERT_GE(fraction, 0.0);
        ASSERT_LT(fraction, 1.0);
    }
    const quint32 first = source.tickCount();
    EXPECT_GE(source.tickCount(), first);
}
