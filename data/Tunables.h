/*
 * Keeps the tunables in a single list macro, from which the declarations here and the definitions
 * and JSON reads in data/Tunables.cpp are generated. A new entry in the list is therefore enough
 * to create, declare and load a value, and renaming an entry also renames its JSON key. Entries
 * with a built-in 0 or empty text, such as STAGE_MOVE_RATIO_LAYER1_X, get a useful value only from
 * the file. Inside the list, notes must be block comments: a line comment would run on through the
 * backslashes and swallow the entries after it. Each line but the last needs its backslash.
 */
#pragma once

#include <string>

/// Timings, scales and offsets that can be tuned without a rebuild: X(type, name, built-in value).
/// Each is a global, filled from the member of the same name in "debugrariable.json".
#define TUNABLES(X)                                                                                                    \
    /* Link lengths and their damage factors */                                                                        \
    X(int, COMBO_ADDCOUNT1, 6)                                                                                         \
    X(float, COMBO_ADDVALUE1, 1.2f)                                                                                    \
    X(int, COMBO_ADDCOUNT2, 10)                                                                                        \
    X(float, COMBO_ADDVALUE2, 1.5f)                                                                                    \
    X(int, COMBO_ADDCOUNT3, 15)                                                                                        \
    X(float, COMBO_ADDVALUE3, 2.0f)                                                                                    \
    /* The pop of the moves counter at five and three moves left */                                                    \
    X(float, UIMOVESTEP5_SCALEBIG_TIME, 0.0f)                                                                          \
    X(float, UIMOVESTEP5_SCALEBIG, 0.0f)                                                                               \
    X(float, UIMOVESTEP5_SCALESMALL_TIME, 0.0f)                                                                        \
    X(float, UIMOVESTEP5_SCALESMALL, 0.0f)                                                                             \
    X(float, UIMOVESTEP3_SCALEBIG_TIME, 0.0f)                                                                          \
    X(float, UIMOVESTEP3_SCALEBIG, 0.0f)                                                                               \
    X(float, UIMOVESTEP3_SCALESMALL_TIME, 0.0f)                                                                        \
    X(float, UIMOVESTEP3_SCALESMALL, 0.0f)                                                                             \
    /* Scrolling of the battle backdrop */                                                                             \
    X(float, STAGE_MOVE_RATIO_LAYER1_X, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER1_Y, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER2_X, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER2_Y, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER3_X, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER3_Y, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER4_X, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER4_Y, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER5_X, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER5_Y, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER6_X, 0.0f)                                                                          \
    X(float, STAGE_MOVE_RATIO_LAYER6_Y, 0.0f)                                                                          \
    X(float, STAGE_MOVE_ONE_BOSS_TIME, 0.0f)                                                                           \
    X(float, STAGE_MOVE_ONE_BOSS_EASEDATA, 0.0f)                                                                       \
    X(int, STAGE_ENEMY_ORIGIN_Y, 0)                                                                                    \
    /* Enemy placement, by enemy type */                                                                               \
    X(int, ENEMY_POSY_PIKKU, 55)                                                                                       \
    X(int, ENEMY_POSY_PEPE, 90)                                                                                        \
    X(int, ENEMY_POSY_LOLA, 50)                                                                                        \
    X(int, ENEMY_POSY_PAWN, 65)                                                                                        \
    X(int, ENEMY_POSY_FACIE, 75)                                                                                       \
    X(int, ENEMY_POSY_ROOK, 75)                                                                                        \
    X(int, ENEMY_POSY_DUMBIE, 75)                                                                                      \
    X(int, ENEMY_POSY_DEVOUR, 75)                                                                                      \
    X(int, ENEMY_BLOOD_DELTAY_PIKKU, 50)                                                                               \
    X(int, ENEMY_BLOOD_DELTAY_PEPE, 80)                                                                                \
    X(int, ENEMY_BLOOD_DELTAY_PAWN, 135)                                                                               \
    X(int, ENEMY_BLOOD_DELTAY_FACIE, 100)                                                                              \
    X(int, ENEMY_BLOOD_DELTAY_LOLA, 110)                                                                               \
    X(int, ENEMY_BLOOD_DELTAY_ROOK, 100)                                                                               \
    X(int, ENEMY_BLOOD_DELTAY_DUMBIE, 150)                                                                             \
    X(int, ENEMY_BLOOD_DELTAY_DEVOUR, 200)                                                                             \
    X(int, ENEMY_MOUTH_DELTAX_PAWN, -10)                                                                               \
    X(int, ENEMY_MOUTH_DELTAY_PAWN, 100)                                                                               \
    X(int, ENEMY_MOUTH_DELTAX_FACIE, 0)                                                                                \
    X(int, ENEMY_MOUTH_DELTAY_FACIE, -40)                                                                              \
    X(int, ENEMY_MOUTH_DELTAX_LOLA, -22)                                                                               \
    X(int, ENEMY_MOUTH_DELTAY_LOLA, 50)                                                                                \
    X(int, ENEMY_MOUTH_DELTAX_ROOK, 0)                                                                                 \
    X(int, ENEMY_MOUTH_DELTAY_ROOK, 50)                                                                                \
    X(int, ENEMY_MOUTH_DELTAX_DUMBIE, 0)                                                                               \
    X(int, ENEMY_MOUTH_DELTAY_DUMBIE, 80)                                                                              \
    X(int, ENEMY_MOUTH_DELTAX_DEVOUR, 0)                                                                               \
    X(int, ENEMY_MOUTH_DELTAY_DEVOUR, 100)                                                                             \
    /* Enemy blood bar and attack sound */                                                                             \
    X(float, COMBO_BLOOD_0_SCALE, 1.0f)                                                                                \
    X(float, COMBO_BLOOD_1_SCALE, 1.2f)                                                                                \
    X(float, COMBO_BLOOD_2_SCALE, 1.5f)                                                                                \
    X(float, COMBO_BLOOD_3_SCALE, 1.8f)                                                                                \
    X(float, COMBO_BLOOD_ADD_SCALE, 0.5f)                                                                              \
    X(float, BOSS_SPLIT_SOUND_DELAY, 0.0f)                                                                             \
    /* Thrown skill elements, teeth and piranhas */                                                                    \
    X(float, FIRE_SKILL_ORIGINAL_SCALE, 0.3f)                                                                          \
    X(int, FIRE_SKILL_MOVE_DISX, 32)                                                                                   \
    X(int, FIRE_SKILL_MOVE_DISY, 100)                                                                                  \
    X(float, FIRE_SKILL_MOVE_DELAYTIME, 0.4f)                                                                          \
    X(float, FIRE_SKILL_MOVE_STEP1TIME, 0.25f)                                                                         \
    X(float, FIRE_SKILL_MOVE_STEP2TIME, 0.35f)                                                                         \
    X(float, FIRE_SKILL_MOVE_SCALETO, 1.6f)                                                                            \
    X(int, TOOTHMOVE_DISX, 32)                                                                                         \
    X(int, TOOTHMOVE_DISY, 100)                                                                                        \
    X(float, TOOTHMOVE_DELAYTIME, 0.5f)                                                                                \
    X(float, TOOTHMOVE_STEP1TIME, 0.25f)                                                                               \
    X(float, TOOTHMOVE_STEP2TIME, 0.3f)                                                                                \
    X(float, EVERY_PIRANHA_DELAY, 0.3f)                                                                                \
    X(float, PIRANHAMOVE_DISY, 100.0f)                                                                                 \
    X(float, PIRANHAMOVE_DELAYTIME, 0.25f)                                                                             \
    X(float, PIRANHAMOVE_STEP1TIME, 0.35f)                                                                             \
    X(float, PIRANHAMOVE_STEP2TIME, 0.25f)                                                                             \
    X(float, PIRANHAMOVE_BIG, 1.5f)                                                                                    \
    X(float, PIRANHAMOVE_SMALL, 0.6f)                                                                                  \
    /* Fight flights, explosions and the shake */                                                                      \
    X(float, FIGHT_INTERVAL, 0.1f)                                                                                     \
    X(float, SKILL_EXPLODE_INTERVAL, 0.25f)                                                                            \
    X(float, SKILL_EXPLODE_SCALE, 1.25f)                                                                               \
    X(float, EMEMENT_UP_HEIGHT, 60.0f)                                                                                 \
    X(float, SCALEBIG_VALUE, 1.5f)                                                                                     \
    X(float, SCALEBIG_DURATION, 0.1f)                                                                                  \
    X(float, SCALEMINI_VALUE, 0.95f)                                                                                   \
    X(float, SCALEMINI_DURATION, 0.22f)                                                                                \
    X(float, SCALEMINIAGAIN_VALUE, 1.15f)                                                                              \
    X(float, SCALEMINIAGAIN_VALUE2, 0.7f)                                                                              \
    X(float, SCALEMINIAGAIN_DURATION, 0.05f)                                                                           \
    X(float, SCALEMINIAGAIN_DURATION2, 0.15f)                                                                          \
    X(float, SHAKE_DURATION, 1.2f)                                                                                     \
    X(float, SHAKE_STRENGTH_X, 10.0f)                                                                                  \
    X(float, SHAKE_STRENGTH_Y, 5.0f)                                                                                   \
    /* Bezier control points of flights, by colour */                                                                  \
    X(int, BEZIER_CONTROL1_X_1, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_Y_1, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_X_2, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_Y_2, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_X_3, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_Y_3, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_X_4, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_Y_4, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_X_5, 0)                                                                                     \
    X(int, BEZIER_CONTROL1_Y_5, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_X_1, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_Y_1, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_X_2, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_Y_2, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_X_3, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_Y_3, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_X_4, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_Y_4, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_X_5, 0)                                                                                     \
    X(int, BEZIER_CONTROL2_Y_5, 0)                                                                                     \
    /* Board cells */                                                                                                  \
    X(float, JELLY_SHAKE_TIME, 0.12f)                                                                                  \
    X(float, JELLY_SHAKE_SCALE_1, 1.15f)                                                                               \
    X(float, JELLY_SHAKE_SCALE_2, 0.85f)                                                                               \
    X(float, JELLY_SHAKE_SCALE_3, 0.05f)                                                                               \
    X(int, UNSELECTED_OPACITY, 89)                                                                                     \
    X(float, MAPELEMENT_TOUCH_WIDTH, 76.0f)                                                                            \
    X(float, MAPELEMENT_TOUCH_HEIGHT, 76.0f)                                                                           \
    /* Hero strip */                                                                                                   \
    X(int, HERO_SKILLBAR_DELTAY, 50)                                                                                   \
    X(int, HERO_MESSAGEBAR_DELTAY, -50)                                                                                \
    X(float, SKILL1_POS_X, 10.0f)                                                                                      \
    X(float, SKILL2_POS_X, 2.0f)                                                                                       \
    X(float, SKILL3_POS_X, 10.0f)                                                                                      \
    X(float, SKILL4_POS_X, 0.0f)                                                                                       \
    X(float, SKILL5_POS_X, -18.0f)                                                                                     \
    X(float, SKILL1_LIGHT_POS_Y, 25.0f)                                                                                \
    X(float, SKILL2_LIGHT_POS_Y, 35.0f)                                                                                \
    X(float, SKILL3_LIGHT_POS_Y, 35.0f)                                                                                \
    X(float, SKILL4_LIGHT_POS_Y, 25.0f)                                                                                \
    X(float, SKILL5_LIGHT_POS_Y, 25.0f)                                                                                \
    X(int, NO_SHOW_SKILLBAR_LEVEL, 3)                                                                                  \
    /* Level texts */                                                                                                  \
    X(float, FIGHTING_TEXT_SCALEBIG_TIME, 1.25f)                                                                       \
    X(float, FIGHTING_TEXT_SCALEBIG, 3.5f)                                                                             \
    X(float, FIGHTING_TEXT_SCALE_DELAY, 0.5f)                                                                          \
    X(float, FIGHTING_TEXT_SCALESMALL_TIME, 1.25f)                                                                     \
    X(float, FIGHTING_TEXT_SCALESMALL, 1.0f)                                                                           \
    X(float, FIGHTING_TEXT_MOVE_DELAY, 0.25f)                                                                          \
    X(float, FIGHTING_TEXT_MOVE_TIME, 4.0f)                                                                            \
    X(float, FIGHTING_TEXT_FADE_DELAY, 2.75f)                                                                          \
    X(float, FIGHTING_TEXT_FADE_TIME, 0.5f)                                                                            \
    X(float, COMBO_TEXT_SCALEBIG_TIME, 0.43f)                                                                          \
    X(float, COMBO_TEXT_SCALESMALL_TIME, 0.43f)                                                                        \
    X(float, COMBO_TEXT_SCALEBIG, 1.0f)                                                                                \
    X(float, COMBO_TEXT_SCALESMALL, 0.75f)                                                                             \
    X(std::string, CHINESE_TEXT_COMBO, "")                                                                             \
    X(std::string, CHINESE_TEXT_END_TITLE1, "")                                                                        \
    X(std::string, CHINESE_TEXT_END_TITLE2, "")                                                                        \
    /* Carried by the file, used by no screen */                                                                       \
    X(float, COMBO_1_LINE_W, 1.2f)                                                                                     \
    X(float, COMBO_2_LINE_W, 1.5f)                                                                                     \
    X(float, COMBO_3_LINE_W, 1.8f)                                                                                     \
    X(float, TOOTHMOVE_SCALETO, 0.5f)                                                                                  \
    X(float, YOUWIN_MOVE_TIME, 2.0f)                                                                                   \
    X(float, YOUWIN_WAIT_TIME, 1.0f)                                                                                   \
    X(float, WELLDONE_SCALEBIG_TIME, 0.5f)                                                                             \
    X(float, WELLDONE_SCALEBIG_VALUE, 1.25f)                                                                           \
    X(std::string, CHINESE_TEXT_STEPS, "")                                                                             \
    X(std::string, CHINESE_TEXT_LEVEL_PRE, "")                                                                         \
    X(std::string, CHINESE_TEXT_LEVEL_TAIL, "")                                                                        \
    X(int, GUI_TARGET_Y1, 60)                                                                                          \
    X(int, GUI_TARGET_Y2, 100)                                                                                         \
    X(int, GUI_TARGET_Y3, 140)                                                                                         \
    X(float, LINEANIMATION_FRAMES_DELAY, 0.2f)

// Turns an entry into a declaration without storage, so this header can be included in many source
// files while data/Tunables.cpp holds the one definition. The third parameter is unused, but it
// must be there because the list passes three arguments to whatever macro it is given. The
// semicolon belongs here, since the entries are written without one. For SHAKE_DURATION the result
// is an extern float, and the 1.2f is dropped. The variables are not const, as loadTunables() has
// to assign them, so other code that includes this header could write to them too.
#define DECLARE_TUNABLE(type, name, builtIn) extern type name;
TUNABLES(DECLARE_TUNABLE)
#undef DECLARE_TUNABLE

/// Reads "debugrariable.json". A tunable the file leaves out becomes 0 or empty; one of the wrong type keeps its
/// value. False, with nothing changed, when the file is missing or no JSON object.
bool loadTunables();
