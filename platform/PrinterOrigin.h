// Where the printer's drawing starts on the paper.
//
// Printouts place everything from the paper's top left corner (the margins
// are their own). GTK moves the drawing origin into its page setup's margins
// before each page and wx moves it back, but in landscape the two disagree:
// newer GTK takes the landscape page's left and top margins from the paper's
// bottom and left edges, wx undoes the paper's left and top margins, and the
// whole page lands a few millimetres off (7.9 mm to the right on A4).
#pragma once

typedef struct _cairo cairo_t;

namespace volmika {

// Moves the user origin of a printer page's cairo context onto the corner of
// the page that is top left as the page is read, whatever translation came
// before. The page is the context's target surface (its clip at the start of
// the page); the rotation of the context says which of its corners is top
// left. Does nothing when the context is rotated by other than a quarter
// turn or has no bounded page.
void align_origin_with_paper(cairo_t* cr);

}  // namespace volmika
