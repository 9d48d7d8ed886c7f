#pragma once
// Links beta but includes nothing of it.
struct Alpha {};
