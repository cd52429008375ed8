/*
 * Checks the editor's zoom, pan and view mode rules, then two static calculations: the scroll
 * offset after a zoom, and the pieces handed to the form. Pan mode and being able to pan are
 * separate: the mode can be on at zoom 1, but panning also needs a larger zoom.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/partition/batwara_editor_state.h"

using zemlora::BatwaraEditorState;
using Polygon = zemlora::geometry::Polygon;

namespace {

TEST(BatwaraEditorState, ASavedProjectOpensAtZoomOneWithItsPanModeAndPanNeedsAZoom) {
  BatwaraEditorState editor;
  editor.open(true);
  EXPECT_EQ(editor.zoom(), 1.0);
  EXPECT_TRUE(editor.panEnabled());
  EXPECT_FALSE(editor.canPan());
  // setZoom returns whether the zoom changed, so repeating 1.02 gives false. Values are held
  // within 1 to 10, and NaN is refused.
  EXPECT_TRUE(editor.setZoom(1.02));
  EXPECT_TRUE(editor.canPan());
  EXPECT_FALSE(editor.setZoom(1.02));
  EXPECT_TRUE(editor.setZoom(40));
  EXPECT_EQ(editor.zoom(), 10.0);
  EXPECT_FALSE(editor.setZoom(std::nan("")));
  // 10 × 0.01 is 0.1, which is raised to the minimum of 1.
  EXPECT_TRUE(editor.zoomBy(0.01));
  EXPECT_EQ(editor.zoom(), 1.0);
}

TEST(BatwaraEditorState, SlidingBackToOneEndsPanningButPinchingBackDoesNot) {
  BatwaraEditorState editor;
  editor.setZoom(3);
  editor.togglePan();
  editor.zoomBy(1 / 3.0);
  EXPECT_TRUE(editor.panEnabled());
  editor.setZoom(3);
  editor.slideZoom(1.0);
  EXPECT_FALSE(editor.panEnabled());
}

TEST(BatwaraEditorState, ViewModePansAndLeavingItRestoresThePanModeBefore) {
  BatwaraEditorState editor;
  editor.setEditMode(false);
  EXPECT_FALSE(editor.isEditMode());
  EXPECT_TRUE(editor.panEnabled());
  editor.setEditMode(true);
  EXPECT_FALSE(editor.panEnabled());
  editor.setZoom(2);
  editor.togglePan();
  // Pan mode is on when View mode begins, and that is the value restored, whatever is toggled
  // inside.
  editor.setEditMode(false);
  editor.togglePan();  // switched off inside View mode
  editor.setEditMode(true);
  EXPECT_TRUE(editor.panEnabled());
}

// With d = at − extent / 2, the target is (offset + d) × newZoom / oldZoom − d, held within 0 to
// maxOffset. Third row: d = −400 gives −400, so 0.
TEST(BatwaraEditorState, TheFocusedPointStaysInPlaceAndOffsetsStayInRange) {
  struct Case {
    double offset, at, extent, oldZoom, newZoom, maxOffset, target;
  };
  const Case cases[] = {
      {0, 500, 1000, 1, 2, 1000, 0},       // the centre stays the centre
      {0, 750, 1000, 1, 2, 1000, 250},     // right of centre: scrolls right
      {0, 100, 1000, 1, 2, 1000, 0},       // would scroll before the start
      {900, 900, 1000, 2, 4, 3000, 2200},  // (900 + 400) × 2 − 400
      {900, 900, 1000, 2, 10, 9000, 6100},
      {2000, 1000, 1000, 4, 1, 0, 0},      // back to zoom 1: nothing to scroll
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(BatwaraEditorState::focusScrollTarget(c.offset, c.at, c.extent, c.oldZoom, c.newZoom, c.maxOffset),
                     c.target);
}

TEST(BatwaraEditorState, ChosenPiecesGoToTheFormInChoosingOrderMirroredTogether) {
  QList<int> chosen;
  BatwaraEditorState::toggleChosen(chosen, 2);
  BatwaraEditorState::toggleChosen(chosen, 1);
  BatwaraEditorState::toggleChosen(chosen, 0);
  // Toggling 1 again removes it and leaves the others in the order they were chosen.
  BatwaraEditorState::toggleChosen(chosen, 1);
  EXPECT_EQ(chosen, (QList<int>{2, 0}));

  const QList<Polygon> pieces = {{{0, 0}, {10, 0}, {10, 10}},         // A: y 0 … 10
                                 {{50, 50}, {60, 50}, {60, 60}},      // B: not chosen
                                 {{0, 20}, {10, 20}, {10, 40}}};      // C: y 20 … 40
  // One shared y range keeps the pieces in place relative to each other. B is left out of it; its
  // y of 60 would shift both results.
  const QList<Polygon> handed = BatwaraEditorState::handOff(pieces, chosen);
  // Joint y range 0 … 40: y becomes 40 − y.
  ASSERT_EQ(handed.size(), 2);
  EXPECT_EQ(handed[0], (Polygon{{0, 20}, {10, 20}, {10, 0}}));
  EXPECT_EQ(handed[1], (Polygon{{0, 40}, {10, 40}, {10, 30}}));
  // An index with no piece behind it is skipped.
  EXPECT_TRUE(BatwaraEditorState::handOff(pieces, {7}).isEmpty());
}

}  // namespace
