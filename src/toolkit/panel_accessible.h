#pragma once
// What assistive tools are told of layout panels: a panel that is a top-level window is the
// program's window (a frame, named by its caption); any other is a client area, as Qt says of a
// plain widget. Installed with the first panel.
void installPanelAccessibility();
