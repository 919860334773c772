<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>primero</translation>
    </message>
    <message>
        <source>second</source>
        <translation>segundo</translation>
    </message>
    <message>
        <source>third</source>
        <translation>tercero</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Caballo 1 %1, caballo 2 %2, caballo 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Apuestas</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>¡¡¡Has ganado!!!</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>¡¡¡Has perdido!!!</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>Carrera reiniciada</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>¡Ya!</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nueva partida</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>S&amp;onido</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>&amp;Reglas del juego…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Pista de carreras</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>El caballo 1 es castaño y su jinete viste de magenta; el caballo 2, blanco con manchas marrones, y su jinete, de azul marino; el caballo 3, negro, y su jinete, de amarillo pálido</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Empezar una carrera; cada carrera cuesta $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Puesto del caballo %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Carrera terminada: el caballo 1 llegó %1, el caballo 2 %2, el caballo 3 %3. Saldo %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Sonido activado</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Sonido desactivado</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Nueva partida. Saldo %1.</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>Dinero</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>$%1</source>
        <translation>$%1</translation>
    </message>
</context>
<context>
    <name>cantrello::RulesDialog</name>
    <message>
        <source>Press F2 To Start a New Game.</source>
        <translation>Pulsa F2 para empezar una partida nueva.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>El objetivo del juego es ganar $1000. Apuestas por el orden en que los caballos cruzarán la meta.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Acertar el primer puesto te da $50; el segundo, $20; el tercero, $10. Cada carrera cuesta $10. Empiezas con un saldo de $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>¡¡¡Buena suerte!!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Reglas del juego</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Reglas del juego</translation>
    </message>
</context>
</TS>
