/*
 * Checks fitsPictureMask against a table of values, masks and expected answers, with one
 * parameterized test shared by four instantiated groups. The cases show that # takes a digit, [..]
 * is optional, {a,b} chooses one alternative, ; makes the next character literal and @ takes any
 * character. A value must fit the whole mask, so a trailing space fails.
 */
#include "data/picturemask.h"

#include <gtest/gtest.h>

using vordana::data::fitsPictureMask;

// The value and mask are kept as UTF-8 literals and turned into QString only inside the test.
struct MaskCase {
    const char *value;
    const char *mask;
    bool fits;
};

class PictureMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(PictureMask, Fits)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(fitsPictureMask(QString::fromUtf8(c.value), QString::fromUtf8(c.mask)), c.fits)
        << c.value << " against " << c.mask;
}

// "#[#]" allows one or two digits, and the year "##[##]" allows two or four. So "203" with three
// digits fails, and so does "3" with one.
INSTANTIATE_TEST_SUITE_P(
    Dates, PictureMask,
    ::testing::Values(MaskCase{"1/2/03", "#[#]/#[#]/##[##]", true}, MaskCase{"12/31/2003", "#[#]/#[#]/##[##]", true},
                      MaskCase{"12/31/203", "#[#]/#[#]/##[##]", false}, MaskCase{"123/1/03", "#[#]/#[#]/##[##]", false},
                      MaskCase{"1/2/3", "#[#]/#[#]/##[##]", false}, MaskCase{"1-2-03", "#[#]/#[#]/##[##]", false},
                      MaskCase{"a/2/03", "#[#]/#[#]/##[##]", false}, MaskCase{"1/2/03 ", "#[#]/#[#]/##[##]", false}));

// The dashes are literal and the digit counts are exact, so a value missing a dash, or with one
// digit too few or too many, fails.
INSTANTIATE_TEST_SUITE_P(
    SocialSecurity, PictureMask,
    ::testing::Values(MaskCase{"123-45-6789", "###-##-####", true}, MaskCase{"123456789", "###-##-####", false},
                      MaskCase{"123-45-678", "###-##-####", false}, MaskCase{"123-45-67890", "###-##-####", false}));

INSTANTIATE_TEST_SUITE_P(Others, PictureMask,
                         ::testing::Values(MaskCase{"AB", "??", true}, MaskCase{"A1", "??", false},
                                           MaskCase{"Yes", "{Yes,No}", true}, MaskCase{"No", "{Yes,No}", true},
                                           MaskCase{"#1", ";##", true}, MaskCase{"x", "@", true}));

// Masks with many optional parts or alternatives, and long values, are
// answered by one pass over the value, not by trying every way through the
// mask (which never ended here).
INSTANTIATE_TEST_SUITE_P(
    ManyWays, PictureMask,
    ::testing::Values(MaskCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                               "[@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@]"
                               "[@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@][@]!",
                               false},
                      MaskCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                               "{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}"
                               "{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}"
                               "{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}{a,aa,@}#",
                               false},
                      MaskCase{"ab", "[[a]b]", true}, MaskCase{"b", "[[a]b]", true}, MaskCase{"a", "[[a]b]", false},
                      MaskCase{"", "[#]{,x}", true}, MaskCase{"x", "[#]{,x}", true}));
