#pragma once
// One switch for every cache the drawing keeps: the button and tab-bar
// records, the labels' shared drawings, the pictures kept shrunk whole, the
// picture box's skip of tiles and blocks it already holds, and the circles'
// shapes. Off, everything is drawn afresh; tests compare what the screen shows
// with such a drawing.
namespace platform {

void UseDrawingCaches(bool on);

}  // namespace platform
