// Septic database: optional, four required title lines, three-line records with the nitrogen
// and phosphorus defaults, and type numbers within the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "input/input.hpp"
#include "input/startup_fixture.hpp"

namespace velk {
namespace {

constexpr const char* kTitles = "Septic database\ntitle 2\ntitle 3\ntitle 4\n";

// A record: type number and code, the ten values of line 2, organic P and fecal coliform.
std::string record(int number, const char* code, const std::vector<const char*>& line2,
                   const char* organic_p, const char* coliform) {
  char head[128];
  std::snprintf(head, sizeof head, "%3d %-4s %-70s%4d\n", number, code, "a septic system", 1);
  std::string s = head;
  s += "    ";
  for (const char* v : line2) {
    char field[16];
    std::snprintf(field, sizeof field, "%8s", v);
    s += field;
  }
  char tail[64];
  std::snprintf(tail, sizeof tail, "    %8s%11s\n", organic_p, coliform);
  return s + "\n" + tail;
}

class SepticDatabase : public test::ReaderTest {
 protected:
  void run(const std::string& text) {
    septic_db_name.assign("septic.dat");
    write_file("septic.dat", text);
    read_septic_database();
  }
};

TEST_F(SepticDatabase, NothingIsReadWithoutAName) {
  write_file("septic.dat", "not read\n");
  read_septic_database();
  EXPECT_EQ(find_input(FileKey{171}), nullptr);
  EXPECT_TRUE(septic_db_code(1).blank());
}

TEST_F(SepticDatabase, RecordsWithTheirDefaults) {
  run(std::string(kTitles) +
      record(1, "GCON", {"0.227", "170", "75.0", "40.0", "0", "0", "0.5", "10.0", "10.0", "0"}, "0", "1.0E7") +
      record(2, "GADV", {"0.227", "3.0", "3.0", "40.0", "0", "5.0", "0", "0", "0", "0"}, "0", "100") +
      record(3, "PROP", {"0.2", "0", "0", "0", "1", "1", "0", "0", "10.0", "0"}, "0", "0") +
      record(0, "END", {}, "", "") + record(4, "LATE", {"1.0"}, "0", "0"));
  EXPECT_EQ(std::string(septic_db_code(1).view()), "GCON");
  EXPECT_FLOAT_EQ(septic_db_flow(1), 0.227f);
  EXPECT_FLOAT_EQ(septic_db_bod(1), 0.17f);  // 3 implied decimals
  EXPECT_FLOAT_EQ(septic_db_ammonium(1), 32.0f);
  EXPECT_FLOAT_EQ(septic_db_nitrate(1), 8.0f);
  EXPECT_FLOAT_EQ(septic_db_nitrite(1), 0.5f);
  EXPECT_FLOAT_EQ(septic_db_phosphate(1), 0.0f);  // total P 10 leaves both at 0
  EXPECT_FLOAT_EQ(septic_db_organic_p(1), 0.0f);
  EXPECT_FLOAT_EQ(septic_db_fecal_coliform(1), 1.0e7f);
  EXPECT_FLOAT_EQ(septic_db_ammonium(2), 0.0f);  // nitrate given: both as read
  EXPECT_FLOAT_EQ(septic_db_nitrate(2), 5.0f);
  EXPECT_FLOAT_EQ(septic_db_phosphate(2), 5.1f);
  EXPECT_FLOAT_EQ(septic_db_organic_p(2), 0.9f);
  EXPECT_FLOAT_EQ(septic_db_fecal_coliform(2), 10.0f);  // 1 implied decimal
  EXPECT_FLOAT_EQ(septic_db_total_p(3), 10.0f);
  EXPECT_FLOAT_EQ(septic_db_phosphate(3), 0.0f);
  EXPECT_TRUE(septic_db_code(4).blank());
  EXPECT_EQ(find_input(FileKey{171}), nullptr);
}

TEST_F(SepticDatabase, ShortFilesAndNumbers) {
  // A record cut short by the end of the file is dropped.
  const std::string two = record(2, "GADV", {"0.227"}, "0", "0");
  run(std::string(kTitles) + two.substr(0, two.rfind('\n', two.size() - 2) + 1));
  EXPECT_TRUE(septic_db_code(2).blank());

  FatalError e = test::expect_fatal([&] { run("Septic database\ntitle 2\n"); });
  EXPECT_EQ(e.file(), "septic.dat");
  e = test::expect_fatal([&] { run(std::string(kTitles) + record(51, "BIG", {"1.0"}, "0", "0")); });
  EXPECT_EQ(e.line(), 5);
  e = test::expect_fatal([&] { run(std::string(kTitles) + record(-1, "NEG", {"1.0"}, "0", "0")); });
  EXPECT_EQ(e.line(), 5);
}

}  // namespace
}  // namespace velk
