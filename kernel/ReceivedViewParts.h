#pragma once
// The parts a received view message created live on after the view is drawn,
// so that a frame without a new view can draw them again (the layer drawing
// keeps them). They show maps of the running game and go with them.

// Frees the parts of the last received view.
void DeleteReceivedViewParts();
