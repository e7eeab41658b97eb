# Builds the game's pictures, fonts and sounds from the sources in art/ and puts them, together with everything in
# resources/, into one resource tree beside the program: build/<preset>/resources. Nothing generated goes into git.
# See docs/art.md.

set(ART_SOURCE ${PROJECT_SOURCE_DIR}/art)
set(ART_WORK ${PROJECT_BINARY_DIR}/art)
set(ART_OUT ${PROJECT_BINARY_DIR}/resources)
# Recipes, rigs and layouts filled in from templates when cmake runs; kept apart from the work folder, which may be
# deleted to draw everything again.
set(ART_FILLED ${PROJECT_BINARY_DIR}/CMakeFiles/art_filled)
set(ART_FONT_FOLDER /usr/share/fonts/truetype/quicksand)
set(ART_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)
find_program(OGGENC oggenc REQUIRED)
find_program(FLUIDSYNTH fluidsynth REQUIRED)

set(art_outputs)

# Sheets: a recipe becomes <name>.plist and <name>.png. A recipe whose first line is "#! files" also gives each of
# its pictures as a file of its own name, for the pictures the game opens as files and as frames. One whose first
# line names "pages" ("#! pages", "#! files pages") is packed into pages <name>-1.png, <name>-2.png, ... in the order
# of its lines, as many as its pictures need, a "#! page" line starting a new one; only its frame list is a declared
# output.
file(GLOB_RECURSE art_parts CONFIGURE_DEPENDS ${ART_SOURCE}/parts/*.svg)
set(art_place ${PROJECT_SOURCE_DIR}/cmake/LinkResources.cmake)

# The names of the pictures a recipe draws: the first word of each line that is no comment or definition.
function(art_picture_names recipe out)
    file(STRINGS ${recipe} lines REGEX "^[^# \t]")
    set(names)
    foreach(line ${lines})
        string(REGEX MATCH "^[^ \t]+" name "${line}")
        if(NOT name STREQUAL "define")
            list(APPEND names ${name})
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

macro(art_sheet recipe sheet)
    set(work ${ART_WORK}/sheets/${sheet})
    set(also_files)
    set(place_command)
    set(pack_options)
    set(texture_output ${ART_OUT}/${sheet}.png)
    file(STRINGS ${recipe} first_line LIMIT_COUNT 1)
    if(first_line MATCHES "^#!.* pages")
        set(pack_options --pages ${recipe})
        set(texture_output)
    endif()
    if(first_line MATCHES "^#! files")
        art_picture_names(${recipe} names)
        foreach(name ${names})
            list(APPEND also_files ${ART_OUT}/${name})
        endforeach()
        set(place_command COMMAND ${CMAKE_COMMAND} -DPLACE=${work}/frames.txt -DTARGET=${ART_OUT} -P ${art_place})
    endif()
    add_custom_command(
        OUTPUT ${texture_output} ${ART_OUT}/${sheet}.plist ${also_files}
        COMMAND art_compose ${ART_SOURCE}/palette.txt ${ART_SOURCE}/parts ${recipe} ${work}/svg ${work}/png
                ${work}/frames.txt
        COMMAND art_pack ${pack_options} ${work}/frames.txt ${ART_OUT}/${sheet}.png ${ART_OUT}/${sheet}.plist
        ${place_command}
        DEPENDS ${recipe} ${ART_SOURCE}/palette.txt ${art_parts} art_compose art_pack ${art_place}
        COMMENT "Drawing the sheet ${sheet}" VERBATIM)
    list(APPEND art_outputs ${texture_output} ${ART_OUT}/${sheet}.plist ${also_files})
endmacro()

# Pictures: each picture of art/pictures/<set>.txt is a file of the resource tree under its own name.
macro(art_pictures recipe set)
    set(work ${ART_WORK}/pictures/${set})
    art_picture_names(${recipe} names)
    set(files)
    foreach(name ${names})
        list(APPEND files ${ART_OUT}/${name})
    endforeach()
    add_custom_command(
        OUTPUT ${files}
        COMMAND art_compose ${ART_SOURCE}/palette.txt ${ART_SOURCE}/parts ${recipe} ${work}/svg ${work}/png
                ${work}/frames.txt
        COMMAND ${CMAKE_COMMAND} -DPLACE=${work}/frames.txt -DTARGET=${ART_OUT} -P ${art_place}
        DEPENDS ${recipe} ${ART_SOURCE}/palette.txt ${art_parts} art_compose ${art_place}
        COMMENT "Drawing the pictures ${set}" VERBATIM)
    list(APPEND art_outputs ${files})
endmacro()

# A text file (an armature, a particle system, a layout) that goes into the resource tree as it is.
macro(art_text source name)
    add_custom_command(
        OUTPUT ${ART_OUT}/${name}
        COMMAND ${CMAKE_COMMAND} -DFROM=${source} -DTO=${ART_OUT}/${name} -P ${art_place}
        DEPENDS ${source} ${art_place}
        COMMENT "Placing ${name}" VERBATIM)
    list(APPEND art_outputs ${ART_OUT}/${name})
endmacro()

file(GLOB_RECURSE art_sheet_recipes CONFIGURE_DEPENDS ${ART_SOURCE}/sheets/*.txt)
# Their first lines and picture names decide the outputs, so an edited recipe configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_sheet_recipes})
foreach(recipe ${art_sheet_recipes})
    file(RELATIVE_PATH sheet ${ART_SOURCE}/sheets ${recipe})
    string(REGEX REPLACE "\\.txt$" "" sheet ${sheet})
    art_sheet(${recipe} ${sheet})
endforeach()

file(GLOB_RECURSE art_picture_sets CONFIGURE_DEPENDS ${ART_SOURCE}/pictures/*.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_picture_sets})
foreach(recipe ${art_picture_sets})
    file(RELATIVE_PATH set ${ART_SOURCE}/pictures ${recipe})
    string(REGEX REPLACE "\\.txt$" "" set ${set})
    art_pictures(${recipe} ${set})
endforeach()

# Armatures, particle systems and layouts written by hand: art/files/<name> becomes <name>.
file(GLOB_RECURSE art_files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${ART_SOURCE}/files/*)
foreach(source ${art_files})
    file(RELATIVE_PATH name ${ART_SOURCE}/files ${source})
    art_text(${source} ${name})
endforeach()

# Figures: a template page and rig in art/figures, filled in for each hero (colour and grade) and each enemy.
# The page of figure <name> is the sheet <name>0, as every armature's page is named after its file.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_SOURCE}/figures/heroes.txt
             ${ART_SOURCE}/figures/enemies.txt)

# Writes a hundredth count as a decimal: 92 gives 0.92.
function(art_decimal hundredths out)
    math(EXPR whole "${hundredths} / 100")
    math(EXPR part "${hundredths} % 100")
    if(part LESS 10)
        set(part 0${part})
    endif()
    set(${out} ${whole}.${part} PARENT_SCOPE)
endfunction()

macro(art_figure template name)
    configure_file(${ART_SOURCE}/figures/${template}.txt.in ${ART_FILLED}/figures/${name}.txt @ONLY)
    configure_file(${ART_SOURCE}/figures/${template}.ExportJson.in ${ART_FILLED}/figures/${name}.ExportJson @ONLY)
    art_sheet(${ART_FILLED}/figures/${name}.txt ${name}0)
    art_text(${ART_FILLED}/figures/${name}.ExportJson ${name}.ExportJson)
endmacro()

file(STRINGS ${ART_SOURCE}/figures/heroes.txt hero_lines REGEX "^[^#]")
foreach(line ${hero_lines})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 SPECIES)
    foreach(grade 1 2 3 4 5)
        set(NAME ${SPECIES}_${grade})
        math(EXPR W "90 + 10 * ${grade}")
        math(EXPR H "100 + 12 * ${grade}")
        math(EXPR CX "${W} / 2")
        math(EXPR BW "${W} - 10")
        math(EXPR BH "${H} - 20")
        math(EXPR CY "${H} / 2")
        math(EXPR CY_UP "${CY} + 6")
        math(EXPR CY_HIGH "${CY} + 30")
        math(EXPR CY_HOP "${CY} + 25")
        # The body is drawn at BH / 100 of its cell size, a little low, so ears and antennae fit above.
        art_decimal(${BH} SCALE)
        math(EXPR DY "${BH} * 4 / 100")
        math(EXPR scarf_dy "${DY} - ${BH} * 6 / 100")
        math(EXPR medal_dx "-${BH} * 17 / 100")
        math(EXPR medal_dy "${DY} + ${BH} * 27 / 100")
        math(EXPR medal_scale "${BH} * 70 / 100")
        art_decimal(${medal_scale} medal_scale)
        set(ITEMS)
        if(grade GREATER_EQUAL 2)
            string(APPEND ITEMS " scarf@0,${scarf_dy},${SCALE}")
        endif()
        if(grade GREATER_EQUAL 3)
            string(APPEND ITEMS " medal@${medal_dx},${medal_dy},${medal_scale}")
        endif()
        set(CROWN "")
        set(GLOW "")
        set(WING "")
        if(grade GREATER_EQUAL 4)
            set(CROWN ${NAME}_crown.png)
        endif()
        if(grade EQUAL 5)
            set(GLOW ${NAME}_glow.png)
            set(WING ${NAME}_wing.png)
        endif()
        math(EXPR CROWNY "${BH} * 40 / 100 - ${DY}")
        math(EXPR CROWNY_LOW "${CROWNY} - 3")
        math(EXPR SW "${W}")
        math(EXPR GW "${W} + 30")
        art_decimal(${GW} GSCALE)
        math(EXPR WX "${BW} * 22 / 100")
        math(EXPR WY "${CY} + 8")
        math(EXPR FX "${W} * 18 / 100")
        art_figure(hero ${NAME})
    endforeach()
endforeach()

file(STRINGS ${ART_SOURCE}/figures/enemies.txt enemy_lines REGEX "^[^#]")
foreach(line ${enemy_lines})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 NAME)
    list(GET fields 1 W)
    list(GET fields 2 H)
    list(GET fields 3 TONE)
    list(SUBLIST fields 4 -1 drawing)
    string(REPLACE ";" " " DRAWING "${drawing}")
    math(EXPR CX "${W} / 2")
    math(EXPR CX_BACK "${CX} + 8")
    math(EXPR CX_LUNGE "${CX} - 30")
    set(side ${W})
    if(H LESS W)
        set(side ${H})
    endif()
    math(EXPR scale "${side} * 85 / 90")
    art_decimal(${scale} SCALE)
    math(EXPR DY "${H} * 10 / 100")
    math(EXPR JAWY "${DY} + ${scale} * 6 / 100")
    math(EXPR jaw_scale "${scale} * 80 / 100")
    art_decimal(${jaw_scale} JAWSCALE)
    set(SW ${W})
    math(EXPR shadow_scale "${W} * 100 / 90")
    art_decimal(${shadow_scale} SHADOWSCALE)
    art_figure(enemy ${NAME})
endforeach()


# Stages: each style's layout and its nine chunk layouts, which show the pictures of art/pictures/<folder>.txt.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_SOURCE}/stages/styles.txt)
file(STRINGS ${ART_SOURCE}/stages/styles.txt stage_lines REGEX "^[^#]")
foreach(line ${stage_lines})
    separate_arguments(fields UNIX_COMMAND "${line}")
    list(GET fields 0 FOLDER)
    list(GET fields 1 layout)
    list(GET fields 2 GROUND)
    list(GET fields 3 grouped)
    set(NIGHT ${FOLDER}/sky.png)
    if(EXISTS ${ART_SOURCE}/pictures/${FOLDER}.txt)
        file(STRINGS ${ART_SOURCE}/pictures/${FOLDER}.txt night REGEX "^${FOLDER}/sky_night.png")
        if(night)
            set(NIGHT ${FOLDER}/sky_night.png)
        endif()
    endif()
    # The stage is 960 wide and shows x 120 to 840 and y up to 614; the clouds drift above the enemies' heads.
    set(CLOUDS)
    set(n 1)
    foreach(cloud "160 470 1 200 80" "420 530 2 160 64" "640 450 1 200 80" "300 410 3 120 50" "760 540 2 160 64")
        separate_arguments(c UNIX_COMMAND "${cloud}")
        list(GET c 0 x)
        list(GET c 1 y)
        list(GET c 2 picture)
        list(GET c 3 w)
        list(GET c 4 h)
        if(n GREATER 1)
            string(APPEND CLOUDS ",\n        ")
        endif()
        string(APPEND CLOUDS "{\"type\": \"Panel\", \"name\": \"cloud_${n}\", \"position\": [${x}, ${y}], \"size\": [${w}, ${h}], \"image\": \"${FOLDER}/cloud${picture}.png\"}")
        math(EXPR n "${n} + 1")
    endforeach()
    if(grouped STREQUAL "yes")
        set(CLOUDS "{\"type\": \"Node\", \"name\": \"cloud\", \"children\": [\n        ${CLOUDS}]}")
    endif()
    set(SPOTS)
    foreach(n 1 2 3 4 5 6 7 8 9)
        math(EXPR x "480 + (${n} - 1) * 1000")
        if(n GREATER 1)
            string(APPEND SPOTS ",\n      ")
        endif()
        string(APPEND SPOTS "{\"type\": \"Node\", \"name\": \"target${n}\", \"position\": [${x}, 250], \"children\": [
        {\"type\": \"Panel\", \"name\": \"new_year_target\", \"position\": [15, 40], \"size\": [70, 14],
         \"backgroundColor\": [220, 40, 40], \"visible\": false}]}")
    endforeach()
    configure_file(${ART_SOURCE}/stages/stage.csb.in ${ART_FILLED}/stages/${layout} @ONLY)
    art_text(${ART_FILLED}/stages/${layout} ${layout})
    foreach(n 1 2 3 4 5 6 7 8 9)
        set(PICTURE ${FOLDER}/P${n}.png)
        configure_file(${ART_SOURCE}/stages/chunk.csb.in ${ART_FILLED}/stages/${FOLDER}/P${n}.csb @ONLY)
        art_text(${ART_FILLED}/stages/${FOLDER}/P${n}.csb ${FOLDER}/P${n}.csb)
    endforeach()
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
set(art_made ${ART_FILLED}/made.txt)
string(REPLACE ";" "\n" made_text "${art_outputs}")
file(CONFIGURE OUTPUT ${art_made} CONTENT "${made_text}\n")
add_custom_command(
    OUTPUT ${ART_WORK}/linked.stamp
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/resources -DTARGET=${ART_OUT} -DMADE=${art_made}
            -DSTAMP=${ART_WORK}/linked.stamp -P ${PROJECT_SOURCE_DIR}/cmake/LinkResources.cmake
    DEPENDS ${source_resources} ${art_made} ${PROJECT_SOURCE_DIR}/cmake/LinkResources.cmake
    COMMENT "Linking the source resources" VERBATIM)

add_custom_target(art ALL DEPENDS ${art_outputs} ${ART_WORK}/linked.stamp)
