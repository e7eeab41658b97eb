# Builds the game's pictures, fonts and sounds from the sources in art/ and puts them, together with everything in
# resources/, into one resource tree beside the program: build/<preset>/resources. Nothing generated goes into git.
# See docs/art.md.

set(ART_SOURCE ${PROJECT_SOURCE_DIR}/art)
set(ART_WORK ${PROJECT_BINARY_DIR}/art)
set(ART_OUT ${PROJECT_BINARY_DIR}/resources)
set(ART_FONT_FOLDER /usr/share/fonts/truetype/quicksand)
set(ART_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)
find_program(OGGENC oggenc REQUIRED)
find_program(FLUIDSYNTH fluidsynth REQUIRED)

set(art_outputs)

# Sheets: art/sheets/<name>.txt becomes <name>.plist and <name>.png.
file(GLOB_RECURSE art_parts CONFIGURE_DEPENDS ${ART_SOURCE}/parts/*.svg)
file(GLOB_RECURSE art_sheet_recipes CONFIGURE_DEPENDS ${ART_SOURCE}/sheets/*.txt)
foreach(recipe ${art_sheet_recipes})
    file(RELATIVE_PATH sheet ${ART_SOURCE}/sheets ${recipe})
    string(REGEX REPLACE "\\.txt$" "" sheet ${sheet})
    set(work ${ART_WORK}/sheets/${sheet})
    add_custom_command(
        OUTPUT ${ART_OUT}/${sheet}.png ${ART_OUT}/${sheet}.plist
        COMMAND art_compose ${ART_SOURCE}/palette.txt ${ART_SOURCE}/parts ${recipe} ${work}/svg ${work}/png
                ${work}/frames.txt
        COMMAND art_pack ${work}/frames.txt ${ART_OUT}/${sheet}.png ${ART_OUT}/${sheet}.plist
        DEPENDS ${recipe} ${ART_SOURCE}/palette.txt ${art_parts} art_compose art_pack
        COMMENT "Drawing the sheet ${sheet}" VERBATIM)
    list(APPEND art_outputs ${ART_OUT}/${sheet}.png ${ART_OUT}/${sheet}.plist)
endforeach()

# Fonts: each line of art/fonts.txt is "<fnt> <font file> <size> <outline> <top> <bottom> <edge> [characters]".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_SOURCE}/fonts.txt ${ART_SOURCE}/sound/effects.txt)
file(STRINGS ${ART_SOURCE}/fonts.txt font_lines REGEX "^[^#]")
foreach(line ${font_lines})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 fnt)
    list(GET fields 1 face)
    list(SUBLIST fields 2 -1 style)
    string(REGEX REPLACE "\\.fnt$" ".png" page ${fnt})
    add_custom_command(
        OUTPUT ${ART_OUT}/${fnt} ${ART_OUT}/${page}
        COMMAND art_font ${ART_OUT}/${fnt} ${ART_FONT_FOLDER}/${face} ${style}
        DEPENDS ${ART_SOURCE}/fonts.txt art_font
        COMMENT "Baking the font ${fnt}" VERBATIM)
    list(APPEND art_outputs ${ART_OUT}/${fnt} ${ART_OUT}/${page})
endforeach()

# Effects: each line of art/sound/effects.txt is "<file> <sox effects...>", made from silence by sox, then oggenc.
# A name with %d is made for 1 to 20, with {cents} in its effects rising by a semitone a step.
file(STRINGS ${ART_SOURCE}/sound/effects.txt effect_lines REGEX "^[^#]")
foreach(line ${effect_lines})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 pattern)
    list(SUBLIST fields 1 -1 recipe)
    set(steps 0)
    if(pattern MATCHES "%d")
        set(steps 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20)
    endif()
    foreach(step ${steps})
        string(REPLACE "%d" "${step}" name ${pattern})
        math(EXPR cents "(${step} - 1) * 100")
        string(REPLACE "{cents}" "${cents}" effects "${recipe}")
        set(wav ${ART_WORK}/sound/${name}.wav)
        add_custom_command(
            OUTPUT ${ART_OUT}/sound/ogg/${name}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_WORK}/sound ${ART_OUT}/sound/ogg
            COMMAND ${SOX} -q -n -r 44100 -c 1 -b 16 ${wav} ${effects}
            COMMAND ${OGGENC} -Q -q 3 -o ${wav}.ogg ${wav}
            COMMAND ${CMAKE_COMMAND} -E rename ${wav}.ogg ${ART_OUT}/sound/ogg/${name}
            DEPENDS ${ART_SOURCE}/sound/effects.txt
            COMMENT "Making the sound ${name}" VERBATIM)
        list(APPEND art_outputs ${ART_OUT}/sound/ogg/${name})
    endforeach()
endforeach()

# Music: art/music/<name>.txt is a score; fluidsynth plays it, sox trims it to its bars so it loops, oggenc packs it.
file(GLOB art_scores CONFIGURE_DEPENDS ${ART_SOURCE}/music/*.txt)
foreach(score ${art_scores})
    get_filename_component(name ${score} NAME_WE)
    add_custom_command(
        OUTPUT ${ART_OUT}/sound/ogg/${name}.ogg
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_WORK}/music
        COMMAND art_midi ${score} ${ART_WORK}/music/${name}.mid ${ART_WORK}/music/${name}.seconds
        COMMAND ${CMAKE_COMMAND} -DFLUIDSYNTH=${FLUIDSYNTH} -DSOX=${SOX} -DOGGENC=${OGGENC} -DSOUNDFONT=${ART_SOUNDFONT}
                -DMIDI=${ART_WORK}/music/${name}.mid -DSECONDS=${ART_WORK}/music/${name}.seconds
                -DOUT=${ART_OUT}/sound/ogg/${name}.ogg -P ${PROJECT_SOURCE_DIR}/cmake/RenderMusic.cmake
        DEPENDS ${score} art_midi ${PROJECT_SOURCE_DIR}/cmake/RenderMusic.cmake
        COMMENT "Playing the music ${name}" VERBATIM)
    list(APPEND art_outputs ${ART_OUT}/sound/ogg/${name}.ogg)
endforeach()

# The source tree's resources join as links, file by file, except where the art makes the same name.
file(GLOB_RECURSE source_resources CONFIGURE_DEPENDS LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/resources/*)
set(art_made ${ART_WORK}/made.txt)
string(REPLACE ";" "\n" made_text "${art_outputs}")
file(CONFIGURE OUTPUT ${art_made} CONTENT "${made_text}\n")
add_custom_command(
    OUTPUT ${ART_WORK}/linked.stamp
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/resources -DTARGET=${ART_OUT} -DMADE=${art_made}
            -DSTAMP=${ART_WORK}/linked.stamp -P ${PROJECT_SOURCE_DIR}/cmake/LinkResources.cmake
    DEPENDS ${source_resources} ${art_made} ${PROJECT_SOURCE_DIR}/cmake/LinkResources.cmake
    COMMENT "Linking the source resources" VERBATIM)

add_custom_target(art ALL DEPENDS ${art_outputs} ${ART_WORK}/linked.stamp)
