// The localization of the data root: parameters, the derived rotation and scale, and copies of
// its control points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "IELocalization.h"
#include "support/TestSupport.h"

namespace {

constexpr double kPi = 3.141592653589793;

// There are 14 parameter slots, indexes 0 to 13, and all start at 0. A parameter cast to 14 is not
// stored, and reading it gives 0. A fresh localization also has keep-scale-1 off and no points.
TEST(LocalizationTest, ParametersOutsideTheFourteenSlotsAreIgnored) {
  CIELocalization localization;
  for (int i = 0; i < 14; ++i)
    EXPECT_DOUBLE_EQ(0.0, localization.GetData(static_cast<CIELocalization::ELocalizationParam>(i)));
  const auto outside = static_cast<CIELocalization::ELocalizationParam>(14);
  localization.SetData(outside, 1.0);
  EXPECT_DOUBLE_EQ(0.0, localization.GetData(outside));
  localization.SetData(CIELocalization::LOC_PARAM_13, 13.0);
  EXPECT_DOUBLE_EQ(13.0, localization.GetData(CIELocalization::LOC_PARAM_13));
  EXPECT_FALSE(localization.IsKeepScale1());
  EXPECT_EQ(nullptr, localization.GetPointAt(0));
}

// The angle is the direction of (cos, sin), and a negative angle is raised by 2π. So (0, -2) gives
// 1.5π rather than -0.5π, (1, 1) gives π/4 and (-3, 0) gives π. The scale is the vector's length:
// 2, √2 and 3 in those cases. With keep-scale-1 set the scale reads 1 whatever the length. A zero
// vector gives angle 0 and scale 0.
TEST(LocalizationTest, AngleAndScaleComeFromTheScaledCosineAndSine) {
  const struct {
    double cosine, sine;
    bool keepScale1;
    double angle, scale;
  } cases[] = {
      {0.0, -2.0, false, 1.5 * kPi, 2.0}, {0.0, -2.0, true, 1.5 * kPi, 1.0},
      {0.0, 0.0, false, 0.0, 0.0},        {1.0, 1.0, false, 0.25 * kPi, std::sqrt(2.0)},
      {-3.0, 0.0, false, kPi, 3.0},
  };
  for (const auto& c : cases) {
    CIELocalization localization;
    localization.SetData(CIELocalization::LOC_PARAM_SCALED_COS, c.cosine);
    localization.SetData(CIELocalization::LOC_PARAM_SCALED_SIN, c.sine);
    localization.SetKeepScale1(c.keepScale1);
    // Both outputs start at -1, so each case shows they are written, the zero case included.
    double angle = -1.0, scale = -1.0;
    localization.GetAngleAndScale(angle, scale);
    EXPECT_NEAR(c.angle, angle, 1e-12) << c.cosine << ", " << c.sine;
    EXPECT_DOUBLE_EQ(c.scale, scale) << c.cosine << ", " << c.sine;
  }
}

// withData carries a GPS measurement, residuals and a usage pair. bare carries none of them, so
// its copies must come out with null members.
TEST(LocalizationTest, CopiesOwnTheirPointsMeasurementsAndResiduals) {
  auto* withData = new CIELocalizationPoint;
  auto* gps = new CIEGPSPosition;
  gps->SetName(u"G1");
  withData->SetRawData(gps);
  withData->SetResiduals(new CIEPosition3D(0.01, 0.02, 0.03));
  withData->SetUsage(true, false);
  auto* bare = new CIELocalizationPoint;

  auto source = std::make_unique<CIELocalization>();
  source->SetName(u"Site");
  source->SetGeoidName(u"GEOID");
  source->SetKeepScale1(true);
  source->SetData(CIELocalization::LOC_PARAM_4, 4.0);
  source->AddPoint(withData);
  source->AddPoint(bare);
  // Adding null is ignored, so the count stays 2.
  source->AddPoint(nullptr);
  EXPECT_EQ(2, source->GetNumberOfPoints());

  CIELocalization copy(*source);
  CIELocalization assigned;
  // The assignment target already holds a point, and that point must be discarded rather than kept
  // beside the copied two.
  assigned.AddPoint(new CIELocalizationPoint);
  assigned = *source;
  // The source is destroyed before the checks, so the copies can only pass if they own their
  // points and their points' data.
  source.reset();
  for (const CIELocalization* l : {&copy, &assigned}) {
    EXPECT_EQ(u"Site", l->GetName());
    EXPECT_EQ(u"GEOID", l->GetGeoidName());
    EXPECT_TRUE(l->IsKeepScale1());
    EXPECT_DOUBLE_EQ(4.0, l->GetData(CIELocalization::LOC_PARAM_4));
    ASSERT_EQ(2, l->GetNumberOfPoints());
    ASSERT_NE(nullptr, l->GetPointAt(0)->GetRawData());
    EXPECT_EQ(u"G1", l->GetPointAt(0)->GetRawData()->GetName());
    EXPECT_EQ(CIEPosition3D(0.01, 0.02, 0.03), *l->GetPointAt(0)->GetResiduals());
    // The outputs start opposite to the expected values, so GetUsage is seen to write both.
    bool first = false, second = true;
    l->GetPointAt(0)->GetUsage(first, second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(nullptr, l->GetPointAt(1)->GetRawData());
    EXPECT_EQ(nullptr, l->GetPointAt(1)->GetResiduals());
  }

  CIELocalizationPoint point(*copy.GetPointAt(0));
  point = *assigned.GetPointAt(1);
  EXPECT_EQ(nullptr, point.GetRawData());
  // The point holds no raw data here, so self-assignment through the alias must still leave it
  // null.
  CIELocalizationPoint& alias = point;
  point = alias;
  EXPECT_EQ(nullptr, point.GetRawData());
}

// The setters take the object without deleting the one held before, so that a plug-in can move a
// measurement from one point to another; the sanitizer builds report a double free or a leak.
TEST(LocalizationTest, SettersKeepTheObjectHeldBefore) {
  auto* position = new CIEGPSPosition;
  position->SetName(u"G1");
  auto* residuals = new CIEPosition3D(0.01, 0.02, 0.03);
  {
    // Both points hold the same position and residuals at once.
    CIELocalizationPoint from, to;
    from.SetRawData(position);
    from.SetResiduals(residuals);
    to.SetRawData(position);
    to.SetResiduals(residuals);
    // Clearing from must leave to still reading the same objects.
    from.SetRawData(nullptr);
    from.SetResiduals(nullptr);
    EXPECT_EQ(nullptr, from.GetRawData());
    ASSERT_EQ(position, to.GetRawData());
    EXPECT_EQ(residuals, to.GetResiduals());

    // Replaced, the object stays the caller's; the new one goes with the point.
    to.SetRawData(new CIEGPSPosition);
    to.SetResiduals(new CIEPosition3D(1.0, 2.0, 3.0));
    EXPECT_EQ(u"G1", position->GetName());
    EXPECT_EQ(CIEPosition3D(0.01, 0.02, 0.03), *residuals);

    // Assignment deletes what the target holds and copies the source's.
    from = to;
    ASSERT_NE(nullptr, from.GetRawData());
    EXPECT_NE(to.GetRawData(), from.GetRawData());
    EXPECT_EQ(CIEPosition3D(1.0, 2.0, 3.0), *from.GetResiduals());
    // Assigning a default point clears both members to null.
    from = CIELocalizationPoint();
    EXPECT_EQ(nullptr, from.GetRawData());
    EXPECT_EQ(nullptr, from.GetResiduals());
  }
  // The position is still readable after both points are destroyed, and the test frees it and the
  // residuals itself.
  EXPECT_EQ(u"G1", position->GetName());
  delete position;
  delete residuals;
}

}  // namespace
