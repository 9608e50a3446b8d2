// The start-up banner on the console and the printed HRU labels.
#include <gtest/gtest.h>

#include <string>

#include "model_state/model_state.hpp"
#include "run_control/run_control.hpp"
#include "run_fixture.hpp"

namespace velk::test {
namespace {

// Both tests compare exact text, so a single blank or digit out of place fails them. The banner
// test captures standard output around write_banner and spells the padding with this helper. The
// label test writes numbers into the model arrays, has build_hru_labels turn them into text and
// reads that text back.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(Banner, FiveLinesAndAnEmptyOne) {
  ::testing::internal::CaptureStdout();
  write_banner();
  const std::string expected = " " + blanks(15) + "VELK2012" + blanks(15) + "\n" +  //
                               blanks(15) + "Rev. 627" + blanks(14) + "\n" +       //
                               blanks(6) + "Quillan" + blanks(4) + "\n" +          //
                               blanks(15) + "PC Version" + blanks(13) + "\n" +     //
                               " Program reading from file.cio . . . executing\n" + "\n";
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
}

using HruLabels = RunFixture;

TEST_F(HruLabels, SubbasinInFiveDigitsAndSequenceInFour) {
  // A number is padded with zeros to its field, so 12 gives 00012; one that does not fit, such as
  // 123456 or 10000, or is negative, fills the field with asterisks.
  struct Case {
    int32_t subbasin, sequence;
    const char* subbasin_text;
    const char* sequence_text;
  } cases[] = {{12, 3, "00012", "0003"}, {7, 9999, "00007", "9999"}, {123456, 10000, "*****", "****"},
               {-1, -2, "*****", "****"}, {99999, 0, "99999", "0000"}};
  ASSERT_GE(hru_dim, 3);
  for (const Case& c : cases) {
    hru_subbasin(2) = c.subbasin;
    hru_number_in_subbasin(2) = c.sequence;
    build_hru_labels();
    EXPECT_EQ(hru_subbasin_text(2).view(), c.subbasin_text) << c.subbasin;
    EXPECT_EQ(hru_sequence_text(2).view(), c.sequence_text) << c.sequence;
  }
  EXPECT_EQ(hru_subbasin_text(hru_dim).view(), "00000");  // every HRU of the extent is labelled
}

}  // namespace
}  // namespace velk::test
