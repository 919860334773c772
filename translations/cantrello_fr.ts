<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>cantrello::BetPanel</name>
    <message>
        <source>first</source>
        <translation>premier</translation>
    </message>
    <message>
        <source>second</source>
        <translation>deuxième</translation>
    </message>
    <message>
        <source>third</source>
        <translation>troisième</translation>
    </message>
    <message>
        <source>Horse 1 %1, horse 2 %2, horse 3 %3</source>
        <translation>Cheval 1 %1, cheval 2 %2, cheval 3 %3</translation>
    </message>
    <message>
        <source>Bets</source>
        <translation>Paris</translation>
    </message>
</context>
<context>
    <name>cantrello::MainWindow</name>
    <message>
        <source>You Won!!!</source>
        <translation>Gagné !!!</translation>
    </message>
    <message>
        <source>You Lost!!!</source>
        <translation>Perdu !!!</translation>
    </message>
    <message>
        <source>Race started again</source>
        <translation>Course relancée</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Allez</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Partie</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouvelle</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Son</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Playing Instructions...</source>
        <translation>&amp;Règles du jeu…</translation>
    </message>
    <message>
        <source>Race field</source>
        <translation>Champ de course</translation>
    </message>
    <message>
        <source>Horse 1 is brown with a rider in magenta, horse 2 white with brown spots and a rider in navy blue, horse 3 black with a rider in pale yellow</source>
        <translation>Le cheval 1 est bai, monté par un jockey en magenta ; le cheval 2 est blanc taché de brun, jockey en bleu marine ; le cheval 3 est noir, jockey en jaune pâle</translation>
    </message>
    <message>
        <source>Start a race; each race costs $10</source>
        <translation>Lancer une course ; chaque course coûte $10</translation>
    </message>
    <message>
        <source>Place of horse %1</source>
        <translation>Place du cheval %1</translation>
    </message>
    <message>
        <source>Race over: horse 1 came %1, horse 2 %2, horse 3 %3. Bankroll %4.</source>
        <translation>Course terminée : cheval 1 %1, cheval 2 %2, cheval 3 %3. Cagnotte %4.</translation>
    </message>
    <message>
        <source>Sound on</source>
        <translation>Son activé</translation>
    </message>
    <message>
        <source>Sound off</source>
        <translation>Son coupé</translation>
    </message>
    <message>
        <source>New game. Bankroll %1.</source>
        <translation>Nouvelle partie. Cagnotte %1.</translation>
    </message>
</context>
<context>
    <name>cantrello::MoneyPanel</name>
    <message>
        <source>Money</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Bankroll</source>
        <translation>Cagnotte</translation>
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
        <translation>Appuyez sur F2 pour une nouvelle partie.</translation>
    </message>
    <message>
        <source>The object of the game is to win $1000. You bet on the order in which the horses are going to finish the race.</source>
        <translation>Le but du jeu est de gagner $1000. Vous pariez sur l’ordre d’arrivée des chevaux.</translation>
    </message>
    <message>
        <source>Correct first place earns you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins at $200.</source>
        <translation> Une première place juste rapporte $50, une deuxième $20, une troisième $10. Chaque course coûte $10. Votre cagnotte commence à $200.</translation>
    </message>
    <message>
        <source>Good Luck!!!</source>
        <translation>Bonne chance !!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Playing Instructions</source>
        <translation>Règles du jeu</translation>
    </message>
    <message>
        <source>Playing instructions</source>
        <translation>Règles du jeu</translation>
    </message>
</context>
</TS>
