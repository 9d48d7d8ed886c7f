#pragma once

// Walks the getters of one row of an event table: VANT_LUA_EVENT_EACH(P_, G(a, b), G(c, d)) gives
// P_G(a, b) P_G(c, d). Rows have one to seven getters.

#define VANT_LUA_EVENT_EACH_1(p, a) p##a
#define VANT_LUA_EVENT_EACH_2(p, a, ...) p##a VANT_LUA_EVENT_EACH_1(p, __VA_ARGS__)
#define VANT_LUA_EVENT_EACH_3(p, a, ...) p##a VANT_LUA_EVENT_EACH_2(p, __VA_ARGS__)
#define VANT_LUA_EVENT_EACH_4(p, a, ...) p##a VANT_LUA_EVENT_EACH_3(p, __VA_ARGS__)
#define VANT_LUA_EVENT_EACH_5(p, a, ...) p##a VANT_LUA_EVENT_EACH_4(p, __VA_ARGS__)
#define VANT_LUA_EVENT_EACH_6(p, a, ...) p##a VANT_LUA_EVENT_EACH_5(p, __VA_ARGS__)
#define VANT_LUA_EVENT_EACH_7(p, a, ...) p##a VANT_LUA_EVENT_EACH_6(p, __VA_ARGS__)
#define VANT_LUA_EVENT_COUNT(...) VANT_LUA_EVENT_COUNT_(__VA_ARGS__, 7, 6, 5, 4, 3, 2, 1, 0)
#define VANT_LUA_EVENT_COUNT_(a, b, c, d, e, f, g, n, ...) n
#define VANT_LUA_EVENT_CAT(a, b) VANT_LUA_EVENT_CAT_(a, b)
#define VANT_LUA_EVENT_CAT_(a, b) a##b
#define VANT_LUA_EVENT_EACH(p, ...)                                                                                    \
    VANT_LUA_EVENT_CAT(VANT_LUA_EVENT_EACH_, VANT_LUA_EVENT_COUNT(__VA_ARGS__))(p, __VA_ARGS__)

// One for a row of an event table: TABLE(VANT_LUA_EVENT_ONE_ROW) counts its rows.
#define VANT_LUA_EVENT_ONE_ROW(...) +1
