#pragma once

class QPlainTextEdit;

// Paints each message of the pane inside its own rows: marks stacked above or below a letter are
// cut off at the message's edge instead of covering the messages above and below it.
void ClipPaintingToRows(QPlainTextEdit *pane);
