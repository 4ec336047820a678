// Shared test helpers live in this folder; this file anchors the support library.
