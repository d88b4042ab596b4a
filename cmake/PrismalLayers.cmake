# SPDX-License-Identifier: MIT
# The program's libraries form a plain layering: each may use only libraries of lower layers,
# never one of its own layer or above. Layers, from the bottom:
#   0  prismal_colour               the colour model: 8-bit sRGB, the colour spaces, hex text,
#                                   contrast and colour differences; the standard library only
#   0  prismal_files                files read as hostile until checked (POSIX only)
#   1  prismal_core                 the designed field set and conversions: no toolkit
#   2  prismal_scheme_model         the page scheme and its tag, toolkit-free
#   2  prismal_formats              CSS Color 4 notations and code literals, toolkit-free
#   2  prismal_print                print colour through ICC profiles (LittleCMS), toolkit-free
#   2  prismal_history              the history of colours used, toolkit-free
#   2  prismal_palette_model        palettes and their file formats, toolkit-free
#   2  prismal_pickkey_model        the pick key and its one-listener lock, toolkit-free
#   2  prismal_extract              the palette of an image, toolkit-free
#   3  prismal_storage              the history's file, the settings, the output templates and
#                                   the user's palettes on disk (Qt Core)
#   3  prismal_platform             the windowing system and the desktop
#   3  prismal_displayprobe         whether there is a display at all, before Qt is asked
#   3  prismal_forms                what every window shares
#   3  prismal_keygrab              the pick key held: an X11 grab or the shortcut portal
#   3  prismal_pickkey              the pick key's autostart entry and running listener
#   3  prismal_contrast_model       contrast of any two colours and the nearest that pass
#   3  prismal_compose              harmonies, scales and blends made from a colour, toolkit-free
#   3  prismal_imagefile            images read from files within bounds, and their palettes
#   4  prismal_scheme               the scheme's preview
#   4  prismal_cli                  the command line
#   4  prismal_session              the models of a run, handed to the windows
#   5  prismal_mainwin              the main window and its dialogs
#   5  prismal_picker               the screen colour picker
#   5  prismal_startup_ui           splash, About, artwork
#   5  prismal_printwin             the Print Colour window and its entries on the main window
#   5  prismal_colours              the Colours window: history and palettes
#   5  prismal_pickkeywin           the pick key's entries on the main window
#   5  prismal_contrastwin          the Contrast window and its entries on the main window
#   5  prismal_composewin           the Compose window and its entries on the main window
#   6  prismal_startup              the start-up order
#   7  prismal_gui                  the windows' module, which the program loads to open them
#   7  prismal                      the program
#   7  prismal_pick_key             the pick key's resident listener
set(PRISMAL_LAYERS
    prismal_colour=0 prismal_files=0 prismal_core=1 prismal_scheme_model=2 prismal_formats=2 prismal_print=2
    prismal_history=2 prismal_palette_model=2 prismal_platform=3 prismal_displayprobe=3
    prismal_storage=3 prismal_forms=3
    prismal_scheme=4 prismal_cli=4 prismal_session=4 prismal_mainwin=5 prismal_picker=5
    prismal_startup_ui=5 prismal_printwin=5 prismal_colours=5 prismal_startup=6 prismal_gui=7
    prismal=7 prismal_pickkey_model=2 prismal_keygrab=3 prismal_pickkey=3 prismal_pickkeywin=5
    prismal_pick_key=7 prismal_contrast_model=3 prismal_contrastwin=5 prismal_composewin=5
    prismal_extract=2 prismal_imagefile=3 prismal_compose=3)

function(prismal_layer_of target out)
    set(${out} "" PARENT_SCOPE)
    foreach(entry IN LISTS PRISMAL_LAYERS)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 name)
        list(GET pair 1 layer)
        if(name STREQUAL target)
            set(${out} ${layer} PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

# Run once every target is declared, so that no later target_link_libraries() slips past it.
# A prismal_ library that a layered one uses must have a layer itself.
function(prismal_check_layers)
    foreach(entry IN LISTS PRISMAL_LAYERS)
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 target)
        list(GET pair 1 layer)
        if(NOT TARGET ${target})
            continue()
        endif()
        set(used)
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(linked ${target} ${property})
            if(linked)
                list(APPEND used ${linked})
            endif()
        endforeach()
        foreach(dependency IN LISTS used)
            # Qt's resource objects (qt_add_resources) belong to the library that holds them.
            if(NOT dependency MATCHES "^prismal_" OR dependency MATCHES "_resources_[0-9]+$")
                continue()
            endif()
            prismal_layer_of(${dependency} dependency_layer)
            if(dependency_layer STREQUAL "")
                message(FATAL_ERROR "${dependency} (used by ${target}) has no layer in PRISMAL_LAYERS")
            endif()
            if(NOT dependency_layer LESS layer)
                message(FATAL_ERROR "${target} (layer ${layer}) must not use ${dependency} "
                                    "(layer ${dependency_layer}): libraries use only lower layers")
            endif()
        endforeach()
    endforeach()
endfunction()
