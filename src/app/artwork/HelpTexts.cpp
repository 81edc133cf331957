/*
 * Supplies the text of the two editor help panels in four languages as fixed strings. helpPage
 * picks the page from the panel number and the page's language from the code, using exact,
 * case-sensitive comparisons. Any code other than "eng", "spa" or "fre" falls through to the
 * German text, so German also serves as the fallback. Every page keeps the same paragraph order in
 * each language, and tokens such as "{store}" and "{ring}" appear identically in all four; only
 * the words around them change.
 */
#include "app/artwork/HelpPanels.h"

namespace zondrel::app::artwork {

HelpPage helpPage(int panel, const QString& language) {
  // Only panel 2 selects the second page. Panel 1 and every other number, such as 0 or 3, give the
  // first page.
  const bool first = panel != 2;
  // The match is exact, so "ENG" or "en" would not match here and would receive the German text.
  if (language == u"eng") {
    // The last paragraph starts with three tokens in a row for the instrument chooser. The
    // no-break spaces around "and" keep "− and +" together on one line.
    if (first)
      return {QStringLiteral("Building steps"),
              {QStringLiteral("Click up to four accordion buttons: they sound, turn orange and "
                              "form a chord, shown above the step list."),
               QStringLiteral("{store} The store button adds the chord as the next step."),
               QStringLiteral("A fifth click, or a click on an orange button, clears the chord."),
               QStringLiteral("{ring} Pause: the notes ring on for one step."),
               QStringLiteral("{mute} Pause: silence for one step."),
               QStringLiteral(
                   "{minus}{instrument}{plus} Choose an instrument with −\u00A0and\u00A0+; the "
                   "middle button stores it as an instrument step.")}};
    return {
        QStringLiteral("Changing the list"),
        {QStringLiteral("Click a step in the list to select it: the next chord replaces it. "
                        "{insert} switches to inserting before it, {delete} deletes it. "
                        "Click it again to go back to adding at the end."),
         QStringLiteral("{play} Plays the steps in a loop from the selected one; {stop} stops."),
         QStringLiteral("Type a file name, then {save} Save. Cancel leaves without saving; "
                        "{new} New starts an empty record."),
         QStringLiteral("“<” makes the list narrow; “Alt.” shows row numbers "
                        "(G1,\u00A0C1,\u00A0F1…) on the buttons.")}};
  }
  // The Spanish pages follow the English ones paragraph for paragraph, with the same tokens in the
  // same places.
  if (language == u"spa") {
    if (first)
      return {QStringLiteral("Crear pasos"),
              {QStringLiteral("Pulsa hasta cuatro botones del acordeón: suenan, se ponen naranjas "
                              "y forman un acorde, que aparece sobre la lista de pasos."),
               QStringLiteral("{store} El botón de aceptar añade el acorde como siguiente paso."),
               QStringLiteral("Un quinto clic, o un clic en un botón naranja, borra el acorde."),
               QStringLiteral("{ring} Pausa: las notas siguen sonando durante un paso."),
               QStringLiteral("{mute} Pausa: silencio durante un paso."),
               QStringLiteral(
                   "{minus}{instrument}{plus} Elige un instrumento con −\u00A0y\u00A0+; el botón "
                   "central lo guarda como paso de instrumento.")}};
    return {QStringLiteral("Cambiar la lista"),
            {QStringLiteral("Pulsa un paso de la lista para marcarlo: el próximo acorde lo "
                            "sustituye. {insert} cambia a insertar delante de él, {delete} lo "
                            "borra. Pulsa otra vez para volver a añadir al final."),
             QStringLiteral("{play} Toca los pasos en bucle desde el marcado; {stop} los detiene."),
             QStringLiteral("Escribe un nombre de archivo y pulsa {save} Guardar. Cancelar sale "
                            "sin guardar; {new} Nuevo empieza una grabación vacía."),
             QStringLiteral("«<» estrecha la lista; «Alt.» muestra los números de fila "
                            "(G1,\u00A0C1,\u00A0F1…) en los botones.")}};
  }
  if (language == u"fre") {
    if (first)
      return {
          QStringLiteral("Créer des pas"),
          {QStringLiteral("Cliquez sur 1 à 4 boutons de l’accordéon\u00A0: ils sonnent, "
                          "deviennent orange et forment un accord, affiché au-dessus de la "
                          "liste."),
           QStringLiteral("{store} Ce bouton ajoute l’accord à la suite."),
           QStringLiteral("Un cinquième clic, ou un clic sur un bouton orange, efface "
                          "l’accord."),
           QStringLiteral("{ring} Pause\u00A0: les notes se prolongent d’un\u00A0pas."),
           QStringLiteral("{mute} Pause\u00A0: silence pendant un pas."),
           QStringLiteral(
               "{minus}{instrument}{plus} Choisissez un instrument avec "
               "−\u00A0et\u00A0+\u00A0; le bouton du milieu l’ajoute comme pas d’instrument.")}};
    return {QStringLiteral("Modifier la liste"),
            {QStringLiteral("Cliquez sur un pas de la liste pour le sélectionner\u00A0: le "
                            "prochain accord le remplace. {insert} passe à l’insertion avant lui, "
                            "{delete} le supprime. Un nouveau clic revient à l’ajout en fin de "
                            "liste."),
             QStringLiteral("{play} Joue en boucle à partir du pas sélectionné\u00A0; {stop} "
                            "arrête."),
             QStringLiteral("Saisissez un nom de fichier, puis {save} Enregistrer. Annuler quitte "
                            "sans enregistrer\u00A0; {new} Nouveau crée un enregistrement vide."),
             QStringLiteral("«\u00A0<\u00A0» rétrécit la liste\u00A0; «\u00A0Alt.\u00A0» numérote "
                            "les boutons par rangée (G1,\u00A0C1,\u00A0F1…).")}};
  }
  // Reached for "ger" and for any code not matched above.
  if (first)
    return {QStringLiteral("Schritte bauen"),
            {QStringLiteral("Bis zu vier Knöpfe des Akkordeons anklicken: Sie klingen, werden "
                            "orange und bilden einen Akkord, der über der Schrittliste steht."),
             QStringLiteral("{store} Der Übernehmen-Knopf hängt den Akkord als nächsten Schritt "
                            "an."),
             QStringLiteral("Ein fünfter Klick oder ein Klick auf einen orangen Knopf löscht den "
                            "Akkord."),
             QStringLiteral("{ring} Pause: Die Töne klingen einen Schritt lang weiter."),
             QStringLiteral("{mute} Pause: einen Schritt lang Stille."),
             QStringLiteral(
                 "{minus}{instrument}{plus} Mit −\u00A0und\u00A0+ ein Instrument wählen; der "
                 "mittlere Knopf speichert es als Instrumentenschritt.")}};
  // Unlike the other languages, the German text puts a no-break space before the ellipsis in "F1
  // …".
  return {QStringLiteral("Liste ändern"),
          {QStringLiteral("Schritt in der Liste anklicken: Er wird markiert, der nächste Akkord "
                          "ersetzt ihn. {insert} schaltet auf Einfügen davor um, {delete} löscht "
                          "ihn. Erneut anklicken: wieder hinten anfügen."),
           QStringLiteral("{play} Spielt ab dem markierten Schritt in einer Schleife; {stop} hält "
                          "an."),
           QStringLiteral("Dateinamen eingeben, dann {save} Speichern. Abbrechen schließt ohne "
                          "Speichern; {new} Neu beginnt eine leere Aufnahme."),
           QStringLiteral("„<“ macht die Liste schmal; „Alt.“ zeigt Reihennummern "
                          "(G1,\u00A0C1,\u00A0F1\u00A0…) auf den Knöpfen.")}};
}

}  // namespace zondrel::app::artwork
