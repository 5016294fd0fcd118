/*
 * Holds two fixed texts, the help and the version line, and returns them without building anything
 * at run time. Neither function takes an argument or touches shared state, so they can be called
 * in any order and as often as needed. Both texts end with a line break and can be written out as
 * they stand. The help repeats in Spanish the rules that ParseCommandLine and ReadClassList apply,
 * but nothing ties it to them: a change to an option, a limit or a permitted combination there has
 * to be made here by hand.
 */
#include "cli/help_text.h"

namespace trumbel::vuelta {

// Several figures in the text are copies of values kept elsewhere: 60 characters is kLongestName,
// 200 pupils is kMostPupils, and "La vuelta en euros" is the default title in PdfSheet. The limit
// of --azar is checked against kMostRandomPurchases, and the option for the way of giving change
// is looked up in kVueltaModes, while here both are plain words. Messages built with
// std::to_string follow a changed constant; this text does not. If kMostPupils became 300, the
// message for a list too long would say 300 and the help still 200.
std::string_view HelpText() {
    // In a raw literal every space, quote and line break is printed as it stands, so the text
    // starts right after the parenthesis to avoid a blank first line, and its lines keep their own
    // indentation, not the code's. A comment placed inside would be printed too. The literal ends
    // at the first closing parenthesis directly followed by a double quote; a passage that needs
    // those two characters together calls for a delimiter, as in R"x(...)x". The view counts
    // bytes, not characters, so letters such as "ñ" or "€" make its size larger than the number of
    // characters shown.
    return R"(Uso: vuelta [--pesetas] [--solo-monedas] [--json] PRECIO ENTREGA
     vuelta [--json] --fichero F
     vuelta [--json] --azar N [--semilla S] [--alumnos LISTA]
     vuelta --pdf FICHERO.pdf [--sin-soluciones] [--soluciones FICHERO.pdf]
            [--titulo TEXTO] [--pesetas] [--solo-monedas] PRECIO ENTREGA
     vuelta --pdf FICHERO.pdf [--sin-soluciones] [--soluciones FICHERO.pdf]
            [--titulo TEXTO] --fichero F
     vuelta --pdf FICHERO.pdf [--sin-soluciones] [--soluciones FICHERO.pdf]
            [--titulo TEXTO] --azar N [--semilla S] [--alumnos LISTA]
     vuelta --help | --version

Calcula la vuelta de una compra y su desglose en monedas y billetes de euro,
exactamente como lo muestra la ventana de Trumbel: el mismo cálculo sobre el
mismo formulario. Sirve para preparar las soluciones de las hojas de ejercicios.

PRECIO es lo que cuesta la compra, en euros. ENTREGA es lo que se entrega, en
euros o, con --pesetas, en pesetas (1 euro = 166,39 pesetas).

Opciones:
  --pesetas        ENTREGA está en pesetas (si no, en euros).
  --solo-monedas   la vuelta se da sólo en monedas (si no, en monedas y billetes).
  --json           un objeto JSON por compra, en una sola línea.
  --fichero F      lee las compras del fichero F, una por línea; con «-», de la
                   entrada estándar.
  --azar N         en vez de leerlas, saca al azar N compras (de 1 a 1000)
                   como las pondría un maestro: precios con céntimos de una
                   tienda, pagados en euros o en pesetas con un billete o con
                   monedas que los cubren, la vuelta de las dos maneras y, de
                   vez en cuando, dinero que no llega.
  --semilla S      con --azar, la semilla (de 0 a 18446744073709551615): la
                   misma semilla da las mismas compras en cualquier máquina.
                   Sin ella se saca una y se indica por la salida de errores
                   («vuelta: compras al azar de --semilla S»).
  --alumnos LISTA  con --azar, N compras para cada alumno de LISTA (un nombre
                   por línea; con «-», de la entrada estándar; las líneas en
                   blanco y las que empiezan por «#» no cuentan), sacadas de
                   la semilla y del nombre: la misma semilla y el mismo nombre
                   dan siempre las mismas compras. Con --pdf, los ejercicios
                   de cada alumno con su nombre, en el orden de la lista y
                   cada uno en una hoja de papel nueva, y después las
                   soluciones de todos por orden alfabético, cada página con
                   el nombre. El informe y --json van en el mismo orden
                   («Nombre, compra 3: ...»; "alumno" y "compra" en JSON).
                   No se aceptan nombres repetidos, de más de 60 caracteres
                   ni más de 200 alumnos.
  --pdf FICHERO.pdf
                   en vez del informe, escribe una hoja A4 en PDF para imprimir:
                   cada compra en un bloque con su número, el precio, la
                   entrega, la vuelta en euros y en pesetas, la casilla
                   «¡ FALTA DINERO !», y las monedas y billetes de la vuelta,
                   con su valor y su cantidad debajo: los billetes en sus
                   proporciones reales y las monedas en las suyas, cada fila a
                   su escala (la moneda de 1 céntimo mide 9 mm; con sólo
                   monedas, más aún). Un fichero normal se escribe en un
                   fichero temporal al lado, que sólo sustituye a FICHERO.pdf
                   cuando está completo; una tubería o un dispositivo de
                   caracteres (/dev/stdout) se escriben directamente, como lo
                   haría cp; una carpeta o un disco no se aceptan.
                   No escribe nada por la salida estándar; no necesita
                   pantalla.
  --sin-soluciones con --pdf, hoja de ejercicios para los alumnos, con una
                   línea para el nombre y la fecha: la vuelta, las pesetas y
                   las cantidades quedan en casillas en blanco para
                   rellenarlas. Las soluciones van después, en una hoja de
                   papel aparte al imprimir a doble cara (empiezan en página
                   impar, con una página en blanco delante si hace falta);
                   los ejercicios y las soluciones se numeran cada uno por su
                   lado («Ejercicios · Página 1 de 3»).
  --soluciones FICHERO.pdf
                   con --pdf, hoja de ejercicios en el primer fichero y sus
                   soluciones en este otro («Soluciones · Página 1 de 3»).
                   Los dos sólo sustituyen a los que hubiera cuando los dos
                   están completos: si falla uno, los dos quedan como estaban.
  --titulo TEXTO   con --pdf, el título de la cabecera de cada página (por
                   omisión «La vuelta en euros»). No admite caracteres de
                   control (tabulador, salto de línea, escape, cambios de
                   dirección del texto); uno largo se acorta con «…». Lo que
                   Liberation Sans no tiene se dibuja con DejaVu Sans o con
                   Symbola (emojis); un carácter que no tiene ninguna no se
                   acepta (saldría como un recuadro vacío).
  --help           muestra esta ayuda.
  --version        muestra la versión.
  --               lo que sigue son importes, aunque empiecen por «--».

Los importes se toman como si se teclearan, carácter a carácter, en el campo
vacío de la ventana: «.» y «,» son los dos el separador decimal, se admiten dos
decimales como mucho, y un carácter que el campo no aceptaría rechaza el
importe. Así «3.45» y «3,45» son lo mismo. «1,234», «abc» o «+» no se aceptan.
Un importe que empieza por «-» (por ejemplo «-5») se toma como importe. Un
importe de más de 100 caracteres no se acepta.

Cada compra parte de la ventana recién abierta (todo a 0, «Euros» y «Monedas y
billetes» elegidos) y sigue estos pasos: se elige la moneda de ENTREGA; con
--solo-monedas se elige «Sólo monedas»; se escribe PRECIO; se escribe ENTREGA.
Si uno de los pasos da un error que la ventana mostraría en un mensaje (una
vuelta de 2147483648 euros o más, por ejemplo), se anota el texto del mensaje
y se sigue con el paso siguiente; la compra cuenta como calculada.

Los separadores decimal y de millares son los de la configuración regional del
proceso (LC_ALL, LC_NUMERIC, LANG), como en la ventana, y nunca son el mismo:
el decimal es el de la configuración si es de un solo carácter, y si no «.»;
el de millares, el de la configuración si es de un solo carácter distinto del
decimal (un espacio de no separación, también el estrecho, se escribe como
espacio de no separación); si no lo hay, «.» cuando el decimal es «,» y «,» en
los demás casos.

Fichero de compras: una compra por línea,
  PRECIO ENTREGA [euros|pesetas] [billetes|monedas]
separados por blancos; por omisión «euros» y «billetes». Las líneas en blanco y
las que empiezan por «#» no cuentan. Una línea incorrecta, o de más de 65536
bytes, se avisa por la salida de errores con su número de línea, y las demás se
calculan igualmente.
Ejemplo:
  # precio  entrega  moneda   vuelta
  3,45      1000     pesetas  monedas
  10        20

Salida normal: para cada compra, el precio, la entrega, «Te devuelven ...» (la
vuelta en euros), «que son ...» (la vuelta en pesetas), «¡ FALTA DINERO !»
cuando no llega, una línea por cada moneda o billete con su cantidad (de mayor
a menor) y el texto del mensaje de error si lo hubo. Con colores sólo cuando la
salida es un terminal (y NO_COLOR no tiene un valor no vacío).

Salida --json: por compra, un objeto con las claves
  precio, entrega, cambio, pesetas   los textos de los cuatro campos tal como
                                     se ven sin el foco;
  falta                              true mientras se ve «¡ FALTA DINERO !»;
  desglose                           un objeto con los 15 rótulos de cantidad,
                                     euro1 … euro500 y cent1 … cent50 ("" si el
                                     rótulo está vacío);
  error                              null, o el texto del último mensaje de
                                     error de la compra.

Salida --pdf: páginas A4 con la cabecera (el título y «Página N de M», lo
que hay que hacer y «1 € = 166,39 pesetas») y tres compras por página, sin
partir ninguna. Cada número se imprime entero: si no cabe, más pequeño, y
por debajo de 7 puntos en dos líneas; nunca se corta. En las soluciones, una compra a
la que no le llega el dinero tiene marcada la casilla y muestra
«¡ FALTA DINERO !» en rojo oscuro y ningún desglose; una compra con error
muestra el texto del mensaje (las dos cosas si hay las dos). Todo se lee
también impreso en blanco y negro. Una compra que no se puede teclear se
avisa como en las demás salidas y no se dibuja; las demás sí. Sin ninguna
compra que dibujar no se escribe la hoja.

Estado de salida:
  0  todas las compras se han calculado;
  1  no se ha podido escribir la salida o el PDF (por ejemplo, con el disco
     lleno); el motivo se indica en la salida de errores, en el idioma de la
     configuración regional (LC_ALL, LC_MESSAGES, LANG), y el PDF que hubiera
     antes queda como estaba;
  2  uso incorrecto, un importe que no se puede teclear, una línea incorrecta,
     un fichero sin compras con --pdf («no hay compras en ...»), una lista de
     alumnos que no se acepta, o un título o un nombre que la hoja no puede
     dibujar.
)";
}

// The version is fixed when this file is compiled, not looked up at run time, so a new value of
// TRUMBEL_VERSION shows only after this file is compiled again. The macro must be defined by then
// and must expand to a quoted string: a bare 1.2 would not join the literals around it and would
// stop the build. The view refers to a literal, which lives as long as the program, so a caller
// can keep it without a copy and has nothing to free.
std::string_view VersionText() {
    // The compiler joins neighbouring literals into one, so with TRUMBEL_VERSION defined as "1.2"
    // the result is the single text "vuelta (Trumbel) 1.2" and a line break. That is why a view
    // can be returned: joining std::string objects here would leave it pointing into a temporary
    // already destroyed. The spaces around the macro's name matter as well, because a name written
    // directly against a closing quote is read as a literal suffix and the macro would not be
    // expanded.
    return "vuelta (Trumbel) " TRUMBEL_VERSION "\n";
}

} // namespace trumbel::vuelta
