#pragma once

struct DrawPopupRequest;
class QWidget;

// Opens the property popup a drawing tool asks for: the line, Fibonacci, text or triangle popup on the
// drawing, next to the press, over the window that was active. Returns the popup; none for an unknown
// kind. The popup frees itself when it closes.
QWidget *OpenDrawPropForm(const DrawPopupRequest &request);
