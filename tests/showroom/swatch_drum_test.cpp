// The swatch drum eases round its X axis to the face of the chosen material and stops after
// 1.5 s; set_rotation restarts that time, roll_to_text does not.
#include <cmath>

#include "platform/scene.h"
#include "showroom/menu_textures.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::MenuTextures;

// The drum's turn about its X axis, degrees in [0, 360).
float x_angle(const Quat& q) {
  // For a turn purely about X, the quaternion holds the sine and cosine of half the angle, hence
  // the doubling. The result may be negative, and -45 is returned as 315.
  float a = glm::degrees(2.0f * std::atan2(q.x, q.w));
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

float angle_gap(float a, float b) {
  // Measures the shorter way round: 350 and 10 differ by 340, which gives 20.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

class Drum : public ShowroomScene {
 protected:
  void SetUp() override {
    open(kShowroomCustomiserIndex, 2);
    drum = &scene().create("test_drum").add<MenuTextures>();
    frames(1);
  }
  MenuTextures* drum = nullptr;
};

TEST_F(Drum, FacesSitAtNinetyMinusFortyFiveK) {
  // Face 3 would be 90 - 135 = -45, stored as 315.
  const float expected[] = {90, 45, 0, 315, 270, 225, 180, 135};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(drum->view[k], Vec3(expected[k], 0, 0)) << k;
}

TEST_F(Drum, TurnsToEachFaceAndStopsAfterTheTurnTime) {
  for (int face : {3, 0, 7, 4, 6}) {
    drum->set_rotation(face);
    seconds(1.0);
    EXPECT_TRUE(drum->rollto);
    EXPECT_LT(angle_gap(x_angle(drum->transform().local_rotation), drum->view[face].x), 0.5f) << face;
    // The total of 1.55 s lies just past the turn time.
    seconds(0.55);
    EXPECT_FALSE(drum->rollto) << face;
    EXPECT_EQ(drum->counter, 0);
  }
}

TEST_F(Drum, EasesInRatherThanJumping) {
  drum->set_rotation(2);
  // Lets the first turn finish, so the drum rests at 0 before being sent to face 6 at 180. A
  // quarter of that is 45, the middle of the range checked below.
  seconds(1.6);
  drum->set_rotation(6);
  frames(1);
  float after_one = angle_gap(x_angle(drum->transform().local_rotation), 0.0f);
  EXPECT_GT(after_one, 30.0f);
  EXPECT_LT(after_one, 60.0f) << "a quarter of the way per frame";
}

TEST_F(Drum, NegativeValueShowsFaceSeven) {
  drum->set_rotation(-1);
  EXPECT_EQ(drum->texture, 7);
  seconds(1.2);
  EXPECT_LT(angle_gap(x_angle(drum->transform().local_rotation), 135.0f), 0.5f);
}

TEST_F(Drum, SetRotationRestartsTheTurnTimeAndRollToTextKeepsIt) {
  drum->set_rotation(1);
  seconds(1.0);
  drum->roll_to_text(5);
  EXPECT_EQ(drum->texture, 5);
  EXPECT_GT(drum->counter, 0.9f) << "the elapsed time is kept";
  // Measured from set_rotation this is 1.55 s, so the turn is over. In the second half the same
  // wait follows a restart and is only 0.55 s into the turn.
  seconds(0.55);
  EXPECT_FALSE(drum->rollto) << "the turn still ends 1.5 s after it began";

  drum->set_rotation(1);
  seconds(1.0);
  drum->set_rotation(5);
  EXPECT_EQ(drum->counter, 0);
  seconds(0.55);
  EXPECT_TRUE(drum->rollto) << "a new turn lasts its full 1.5 s";
  seconds(1.0);
  EXPECT_FALSE(drum->rollto);
}

}  // namespace
}  // namespace mf::testing_showroom
